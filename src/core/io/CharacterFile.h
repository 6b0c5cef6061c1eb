// The character file: the record's user-entered values as Shift-JIS text
// lines closed by separator lines, then the portrait's raw RGB rows.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/Rules.h"
#include "model/TWrestler.h"

// The separator line's text, without its line feed.
inline constexpr std::string_view kSectionSeparator = "----From/ToHere----";
// Bytes of the portrait block: rows top to bottom, pixels left to right, RGB.
inline constexpr int kPortraitBytes = TPortraitRaster::kWidth * TPortraitRaster::kHeight * 3;

// Told about the portrait transfer: the number of rows once, then each row's
// index before the row moves, then the end.
class TTransferProgress {
 public:
  virtual ~TTransferProgress() = default;
  virtual void Begin(int rows) = 0;
  virtual void Row(int y) = 0;
  virtual void End() {}
};

// Writes the whole file. The stream's own state tells whether the writes
// went through; the caller checks it (see SafeSave.h).
void WriteCharacterFile(std::ostream& out, const TWrestler& w, const TPortraitRaster& portrait,
                        TTransferProgress* progress = nullptr);
// The same bytes in memory.
std::string CharacterFileBytes(const TWrestler& w, const TPortraitRaster& portrait,
                               TTransferProgress* progress = nullptr);

struct TReadResult {
  bool ok = false;
  // When !ok: why the file was refused (UTF-8), naming the line.
  std::string error;
  // Values outside their range that were brought into it, and numbers that
  // did not parse (UTF-8, one entry each, with the line number).
  std::vector<std::string> changed;

  // One message listing `changed`, or empty when nothing was changed.
  std::string ChangedMessage() const;
};

// Reads a whole file into a fresh record. Only when the text part is
// sound are `w` (its values and lists; the rule tables and the portrait
// link stay) and then the portrait replaced; a refused file changes
// neither. Lines and columns of any length are read whole.
TReadResult ReadCharacterFile(std::string_view bytes, TWrestler& w, TPortraitRaster& portrait,
                              TTransferProgress* progress = nullptr);
TReadResult ReadCharacterFile(std::istream& in, TWrestler& w, TPortraitRaster& portrait,
                              TTransferProgress* progress = nullptr);

// What follows a read before the record is shown: bulk from the weight,
// attribute CP, speed and move, damage resistance, then the active
// defences (which read the move). Every step runs; the first refusal of a
// damaged level text is returned. The window and the command-line tool
// both call this, so they show the same values.
Status RecomputeAfterOpen(TWrestler& w);

// A raster in memory (the command-line tool, tests), white at the start.
class TPortraitBuffer : public TPortraitRaster {
 public:
  TPortraitBuffer() : pixels_(static_cast<std::size_t>(kWidth) * kHeight) {}
  Rgb Pixel(int x, int y) const override {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return Rgb{};
    return pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
  }
  void SetPixel(int x, int y, Rgb c) override {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] = c;
  }
  bool operator==(const TPortraitBuffer& o) const { return pixels_ == o.pixels_; }

 private:
  std::vector<Rgb> pixels_;
};
