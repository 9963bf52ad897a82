// Glimmet is a resource-only library: its content is the generated resource table (the base
// bitmaps Patex51, Stage, Status, pChr and Mapp). This file only gives the library a source;
// it exports no code, so the game reads the bitmaps from the file and never runs it.
