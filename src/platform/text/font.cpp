/*
 * Turns text requests into palette pixels, taking fonts from fontconfig and one-bit glyph shapes
 * from FreeType. A request passes through three steps: fontconfig picks a font file for the name
 * and weight, FreeType opens it, and its glyphs are rendered at a pixel size worked out from the
 * points. The result of each step is kept in a map inside one shared FontSystem, so a repeated
 * request costs only lookups. The public functions that use that object take its mutex first and
 * hold it until they have finished with the faces and glyphs they were given. Listing the
 * installed families goes to fontconfig directly, without that object.
 */
#include "platform/text/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <tuple>
#include <unordered_map>

namespace plat {

// Works on absolute values in 64 bits and puts the sign back last, so halves move away from zero
// on both sides: MulDiv(5, 1, 2) gives (5 + 1) / 2 = 3 and MulDiv(-5, 1, 2) gives -3.
int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const int64_t p = int64_t{number} * numerator;
  const int64_t d = denominator;
  const bool negative = (p < 0) != (d < 0);
  const int64_t ap = p < 0 ? -p : p, ad = d < 0 ? -d : d;
  const int64_t q = (ap + ad / 2) / ad;
  return static_cast<int>(negative ? -q : q);
}

namespace {

// The Windows faces the game names, and what stands in for them here.
const std::map<std::string, std::string, std::less<>> kFaceAliases = {
    {"ＭＳ ゴシック", "IPAGothic"},     {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS Gothic", "IPAGothic"},         {"MS PGothic", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},         {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};
constexpr const char* kFallbackFamily = "IPAGothic";  // has the Japanese glyphs

// One rendered character. `left` runs from the pen to the first column, `top` from the baseline up
// to the first row, and `advance` moves the pen on. A glyph that could not be rendered stays all
// zero and takes no room.
struct Glyph {
  int left = 0, top = 0, width = 0, height = 0, advance = 0;
  std::vector<uint8_t> bits;  // width * height, 1 = ink
};

// An opened font file. The two Windows heights stay 0 when the font has no OS/2 table, which
// Metrics and EmFor take as the sign to do without them.
struct Face {
  FT_Face ft = nullptr;
  bool syntheticBold = false;
  int winAscent = 0, winDescent = 0;  // font units
  int setEm = -1;                     // pixel size last set on ft
};

// Its methods do not lock: the caller holds `mu` for the whole operation. They call one another,
// so locking inside them would deadlock on this non-recursive mutex.
class FontSystem {
 public:
  static FontSystem& Instance() {
    static FontSystem s;
    return s;
  }

  std::mutex mu;

  // Asks for the regular weight. The family stays empty when Match fails, and that is the answer
  // for "no font".
  std::string Resolve(const std::string& face) {
    std::string file;
    int index = 0;
    bool bold = false;
    std::string family;
    Match(face, false, &file, &index, &bold, &family);
    return family;
  }

  // The face for a request (nullptr when fontconfig finds nothing).
  Face* FaceFor(const std::string& name, bool bold) {
    // The name is cached as asked for, before aliases are applied. A failed search is stored as
    // nullptr too, so a missing font is not searched for again on the next draw.
    auto key = std::make_pair(name, bold);
    auto it = byRequest_.find(key);
    if (it != byRequest_.end()) return it->second;
    std::string file, family;
    int index = 0;
    bool matchedBold = false;
    Face* f = nullptr;
    // Thickening is needed only when bold was asked for and the matched file is not bold itself.
    if (Match(name, bold, &file, &index, &matchedBold, &family)) f = Open(file, index, bold && !matchedBold);
    byRequest_[key] = f;
    return f;
  }

  Face* Fallback(bool bold) { return FaceFor(kFallbackFamily, bold); }

  // The FT_Face holds one size at a time and is shared by requests of different sizes, so this
  // must run before a glyph is loaded or size metrics are read. `setEm` changes only on success,
  // so a failed size is tried again.
  bool SetEm(Face* f, int em) {
    if (f->setEm == em) return true;
    if (FT_Set_Pixel_Sizes(f->ft, 0, static_cast<FT_UInt>(em)) != 0) return false;
    f->setEm = em;
    return true;
  }

  FontMetrics Metrics(Face* f, int em) {
    FontMetrics m;
    m.em = em;
    if (!f || em <= 0) return m;
    const int upem = f->ft->units_per_EM;
    // Windows cell heights are in font units and are scaled by em / units_per_EM. Without them,
    // FreeType's own line metrics serve.
    if (upem > 0 && (f->winAscent > 0 || f->winDescent > 0)) {
      m.ascent = MulDiv(f->winAscent, em, upem);
      m.descent = MulDiv(f->winDescent, em, upem);
    } else if (SetEm(f, em)) {
      // These metrics are in 1/64 pixel, and adding 63 rounds up: 705 becomes 768 >> 6 = 12. The
      // descender is negative below the baseline, hence the sign change.
      m.ascent = static_cast<int>((f->ft->size->metrics.ascender + 63) >> 6);
      m.descent = static_cast<int>((-f->ft->size->metrics.descender + 63) >> 6);
    }
    return m;
  }

  // Em for a request: positive points give the character height, negative the cell height.
  int EmFor(Face* f, int sizePt) {
    // At 96 dpi a point is 96/72 pixel, so 10 points give 960 / 72, rounded to 13.
    if (sizePt >= 0) return MulDiv(sizePt, 96, 72);
    const int cell = MulDiv(-sizePt, 96, 72);
    if (!f || f->winAscent + f->winDescent <= 0) return cell;
    // Shrinks the em so that the whole cell has the wanted height. For -12 points the cell is 16
    // pixels; with 1000 units per em and a cell of 1200 units, the em is 16000 / 1200, rounded to
    // 13.
    return MulDiv(cell, f->ft->units_per_EM, f->winAscent + f->winDescent);
  }

  // The glyph for a character: from the face, else from the Japanese face, else the
  // face's own missing-glyph shape.
  const Glyph* GlyphFor(Face* f, int em, char32_t ch) {
    Face* use = f;
    FT_UInt gi = FT_Get_Char_Index(f->ft, ch);
    if (gi == 0) {
      Face* fb = Fallback(f->syntheticBold || (f->ft->style_flags & FT_STYLE_FLAG_BOLD));
      if (fb && fb != f) {
        const FT_UInt g2 = FT_Get_Char_Index(fb->ft, ch);
        if (g2 != 0) use = fb, gi = g2;
      }
    }
    // Keyed by glyph index and by the face really used, so characters that share a glyph share an
    // entry, and so do faces that fall back to the same one.
    const auto key = std::make_tuple(use, em, gi);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    Glyph g;
    // The order matters: the size must be set before loading, and the outline loaded before
    // rendering. If a step fails, the empty glyph is cached and the failure is not repeated.
    if (SetEm(use, em) &&
        FT_Load_Glyph(use->ft, gi, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0 &&
        FT_Render_Glyph(use->ft->glyph, FT_RENDER_MODE_MONO) == 0) {
      const FT_GlyphSlot slot = use->ft->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      // Rounds 1/64 pixels to the nearest whole one: 416 (6.5 pixels) gives 448 >> 6 = 7.
      g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
      g.bits.assign(static_cast<size_t>(g.width) * g.height, 0);
      for (int r = 0; r < g.height; ++r) {
        // Rows are `pitch` bytes apart, which can be more than the pixels need.
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        for (int c = 0; c < g.width; ++c) {
          bool on;
          // One-bit rows hold eight pixels a byte, leftmost in the top bit: column 10 is bit 5 of
          // byte 1. Grey pixels count as ink from 128 up.
          if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
            on = (row[c >> 3] >> (7 - (c & 7))) & 1;
          else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
            on = row[c] >= 128;
          else
            on = false;
          g.bits[static_cast<size_t>(r) * g.width + c] = on ? 1 : 0;
        }
      }
      if (use->syntheticBold) Embolden(g);
    }
    // Map nodes do not move on insertion and entries are never removed, so the pointer stays good
    // while later glyphs are added. DrawText relies on this.
    return &glyphs_.emplace(key, std::move(g)).first->second;
  }

 private:
  // Failure of either library is only noted: without fontconfig Match finds nothing, and without
  // FreeType Open gives no face.
  FontSystem() {
    ftOk_ = FT_Init_FreeType(&lib_) == 0;
    fcOk_ = FcInit() == FcTrue;
  }
  ~FontSystem() {
    // Faces go before the library, because closing the library destroys the faces still open in
    // it.
    for (auto& f : faces_)
      if (f.second->ft) FT_Done_Face(f.second->ft);
    if (ftOk_) FT_Done_FreeType(lib_);
  }

  // Windows thickens a face that has no bold by one pixel to the right.
  static void Embolden(Glyph& g) {
    // A blank such as the space has no ink to thicken, but still grows one pixel wider like the
    // other glyphs.
    if (g.width == 0) {
      ++g.advance;
      return;
    }
    // Writing to a second buffer keeps new ink from being thickened again: the row 1 0 0 1 becomes
    // 1 1 0 1 1.
    std::vector<uint8_t> out(static_cast<size_t>(g.width + 1) * g.height, 0);
    for (int r = 0; r < g.height; ++r)
      for (int c = 0; c < g.width; ++c)
        if (g.bits[static_cast<size_t>(r) * g.width + c]) {
          out[static_cast<size_t>(r) * (g.width + 1) + c] = 1;
          out[static_cast<size_t>(r) * (g.width + 1) + c + 1] = 1;
        }
    g.bits = std::move(out);
    ++g.width;
    ++g.advance;
  }

  // Fills the outputs only when a font file is found, and leaves alone those whose property the
  // match lacks, so callers set defaults beforehand.
  bool Match(const std::string& name, bool bold, std::string* file, int* index, bool* matchedBold,
             std::string* family) {
    if (!fcOk_) return false;
    auto alias = kFaceAliases.find(name);
    const std::string want = alias != kFaceAliases.end() ? alias->second : name;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(want.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been done, the configured rules first and
    // then the defaults.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, pat, &res);
    FcPatternDestroy(pat);
    if (!m) return false;
    FcChar8* f = nullptr;
    FcChar8* fam = nullptr;
    int idx = 0, weight = FC_WEIGHT_REGULAR;
    // The strings belong to `m`, so they are copied out before it is destroyed.
    const bool ok = FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch && f;
    if (ok) {
      *file = reinterpret_cast<const char*>(f);
      if (FcPatternGetInteger(m, FC_INDEX, 0, &idx) == FcResultMatch) *index = idx;
      // fontconfig may promise a bold it only means to synthesise (embolden); then the
      // glyphs are thickened here, as Windows does for a face without bold.
      FcBool embolden = FcFalse;
      FcPatternGetBool(m, FC_EMBOLDEN, 0, &embolden);
      if (FcPatternGetInteger(m, FC_WEIGHT, 0, &weight) == FcResultMatch)
        *matchedBold = weight >= FC_WEIGHT_DEMIBOLD && !embolden;
      if (FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch && fam)
        *family = reinterpret_cast<const char*>(fam);
    }
    FcPatternDestroy(m);
    return ok;
  }

  // The thickening flag is part of the key: one file can be open twice, plain and thickened, and
  // each copy has its own size state and cached glyphs. A file that fails to open is kept with a
  // null `ft`, so it is not tried again.
  Face* Open(const std::string& file, int index, bool syntheticBold) {
    const auto key = std::make_tuple(file, index, syntheticBold);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second->ft ? it->second.get() : nullptr;
    auto face = std::make_unique<Face>();
    face->syntheticBold = syntheticBold;
    if (ftOk_ && FT_New_Face(lib_, file.c_str(), index, &face->ft) == 0) {
      // FreeType marks a missing OS/2 table with version 0xFFFF.
      if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face->ft, FT_SFNT_OS2));
          os2 && os2->version != 0xFFFF) {
        face->winAscent = os2->usWinAscent;
        face->winDescent = os2->usWinDescent;
      }
    } else {
      face->ft = nullptr;
    }
    Face* p = face->ft ? face.get() : nullptr;
    faces_.emplace(key, std::move(face));
    return p;
  }

  FT_Library lib_ = nullptr;
  bool ftOk_ = false, fcOk_ = false;
  std::map<std::tuple<std::string, int, bool>, std::unique_ptr<Face>> faces_;
  // Borrowed pointers into `faces_`; several requests may lead to one face.
  std::map<std::pair<std::string, bool>, Face*> byRequest_;
  std::map<std::tuple<Face*, int, FT_UInt>, Glyph> glyphs_;
};

}  // namespace

std::string ResolveFontFamily(const std::string& face) {
  FontSystem& fs = FontSystem::Instance();
  std::lock_guard<std::mutex> lock(fs.mu);
  return fs.Resolve(face);
}

FontMetrics GetFontMetrics(const FontRequest& font) {
  FontSystem& fs = FontSystem::Instance();
  std::lock_guard<std::mutex> lock(fs.mu);
  Face* f = fs.FaceFor(font.face, font.bold);
  // Both calls accept a null face: the metrics then carry the em alone, with zero heights.
  return fs.Metrics(f, fs.EmFor(f, font.sizePt));
}

int MeasureText(const FontRequest& font, std::u32string_view text) {
  FontSystem& fs = FontSystem::Instance();
  std::lock_guard<std::mutex> lock(fs.mu);
  Face* f = fs.FaceFor(font.face, font.bold);
  if (!f) return 0;
  const int em = fs.EmFor(f, font.sizePt);
  if (em <= 0) return 0;
  int w = 0;
  // The width is the plain sum of advances, without kerning, just as DrawText moves its pen.
  for (char32_t ch : text) w += fs.GlyphFor(f, em, ch)->advance;
  return w;
}

int DrawText(Surface& dst, int x, int y, const FontRequest& font, std::u32string_view text,
             uint8_t ink, std::optional<uint8_t> background) {
  FontSystem& fs = FontSystem::Instance();
  std::lock_guard<std::mutex> lock(fs.mu);
  Face* f = fs.FaceFor(font.face, font.bold);
  if (!f) return 0;
  const int em = fs.EmFor(f, font.sizePt);
  if (em <= 0 || em > 1000) return 0;
  const FontMetrics m = fs.Metrics(f, em);

  // Glyphs are gathered first because the background needs the total width, and it must be filled
  // before any ink goes down.
  std::vector<const Glyph*> glyphs;
  glyphs.reserve(text.size());
  int64_t width = 0;
  for (char32_t ch : text) {
    glyphs.push_back(fs.GlyphFor(f, em, ch));
    width += glyphs.back()->advance;
  }
  if (background) {
    // Added in 64 bits and capped, so a long text or a far position does not wrap round when
    // narrowed.
    const int64_t right = std::min<int64_t>(int64_t{x} + width, INT32_MAX);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + m.height(), INT32_MAX);
    dst.fillRect({x, y, static_cast<int32_t>(right), static_cast<int32_t>(bottom)}, *background);
  }
  const int64_t baseline = int64_t{y} + m.ascent;
  int64_t pen = x;
  for (const Glyph* g : glyphs) {
    // `top` counts upwards and rows count downwards, hence the subtraction: with y 20, ascent 11
    // and top 10, the first row lands on 21.
    const int64_t gx = pen + g->left, gy = baseline - g->top;
    for (int r = 0; r < g->height; ++r) {
      const int64_t py = gy + r;
      if (py < 0 || py >= dst.height()) continue;
      for (int c = 0; c < g->width; ++c) {
        const int64_t px = gx + c;
        if (px < 0 || px >= dst.width()) continue;
        if (g->bits[static_cast<size_t>(r) * g->width + c])
          dst.set(static_cast<int>(px), static_cast<int>(py), ink);
      }
    }
    pen += g->advance;
  }
  // Counts the full advance, including parts clipped at the surface edge.
  return static_cast<int>(width);
}

std::vector<std::string> ListFontFamilies() {
  std::set<std::string> names;
  if (FcInit() != FcTrue) return {};
  // An empty pattern matches every font; the object set limits the answer to family names.
  FcPattern* pat = FcPatternCreate();
  // The list of arguments ends at a null pointer, which needs the cast to be passed as a pointer.
  FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
  FcFontSet* set = FcFontList(nullptr, pat, os);
  if (set) {
    for (int i = 0; i < set->nfont; ++i) {
      // Every name of a family, as a Japanese system lists both "IPAGothic" and its
      // localised "IPAゴシック"; fontconfig matches either when asked for a face.
      FcChar8* fam = nullptr;
      for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &fam) == FcResultMatch; ++n)
        if (fam) names.insert(reinterpret_cast<const char*>(fam));
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(os);
  FcPatternDestroy(pat);
  return {names.begin(), names.end()};
}

}  // namespace plat
