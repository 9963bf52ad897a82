// Glimmet is a resource-only library: its content is the generated resource table (the base
// bitmaps Patex51, Stage, Status, pChr and Mapp). This file only gives the library a name.
extern "C" __attribute__((visibility("default"))) int GlimmetVersion() { return 1; }
