// The font catalogue: the platform's face names ("System Monospaced", "System Proportional",
// "Courier", "Helv", "Tms Rmn" and their Bold and Italic faces) in fixed nominal sizes, each
// at two device resolutions, mapped with fontconfig onto installed fonts and rasterised by
// FreeType into anti-aliased glyphs that are cached per process.
#pragma once

#include <cstdint>
#include <string>

#define INCL_GPI
#include <os2.h>

#include "core/session_id.h"

namespace pm {

// The resolution of the screen in pels per inch; fonts of this resolution are chosen for
// names given as "points.face".
constexpr int kScreenResolution = 96;

// One rendered glyph: 8-bit coverage rows from the top; `top` pels above the baseline,
// `left` pels right of the pen; `advance` in whole pels.
struct Glyph {
    int left = 0, top = 0, width = 0, rows = 0, advance = 0;
    const uint8_t *bits = nullptr;
};

// Number of catalogue entries (0 when no font could be found).
PM_LAYER_EXPORT int FontCount();
// Metrics of an entry (0-based); lMatch is the entry number plus one.
PM_LAYER_EXPORT bool FontMetricsOf(int entry, FONTMETRICS &fm);
// The entry of a face at a size and resolution; a size the face lacks gives its nearest
// size. -1 when the face is unknown.
PM_LAYER_EXPORT int FontFind(const char *face, int points, int resolution);
// The font of presentation spaces that select none: 10-point "System Proportional".
PM_LAYER_EXPORT int FontDefault();
// Glyphs of one byte of text (code page 850) in an entry's font, cached; unknown
// characters draw as the default character.
const Glyph &FontGlyph(int entry, unsigned char ch);
// Advance of a byte in pels.
int FontAdvance(int entry, unsigned char ch);
// The glyphs of a run of text at once (one lock for the whole run).
void FontGlyphs(int entry, const char *text, long n, const Glyph **out);

// Splits a PP_FONTNAMESIZE value ("10.System Monospaced", optionally followed by ".Bold"
// and/or ".Italic") into its point size and the face it names; false when malformed.
PM_LAYER_EXPORT bool ParseFontNameSize(const char *text, int &points, std::string &face);
// The screen-resolution entry for a PP_FONTNAMESIZE value, or -1.
PM_LAYER_EXPORT int FontFromNameSize(const char *text);
// Selects a PP_FONTNAMESIZE font into a presentation space; false when unknown.
PM_LAYER_EXPORT bool PsSetFontNameSize(HPS hps, const char *nameSize);

}  // namespace pm
