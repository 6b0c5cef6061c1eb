// The character file: the record's user-entered values as Shift-JIS text
// lines closed by separator lines, then the portrait's raw RGB rows.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/Result.h"
#include "model/Rules.h"
#include "model/TWrestler.h"
#include "os/Files.h"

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

// What a read that went through has to say besides the record.
struct TReadReport {
  // Values outside their range that were brought into it, and numbers that
  // did not parse (UTF-8, one entry each, with the line number).
  std::vector<std::string> changed;
  // What was read but is not whole (UTF-8 sentences): a portrait cut
  // short, shown white where its bytes are missing.
  std::vector<std::string> warnings;

  // One message listing `changed`, or empty when nothing was changed.
  std::string ChangedMessage() const;
  // One message of the warnings, or empty when there is none.
  std::string WarningMessage() const;
};

// The warning of a portrait block shorter than kPortraitBytes.
inline constexpr std::string_view kPortraitCutShort = "肖像画が途中で切れています";

// The largest file taken as a character file: a full character is about
// 176 KB, so anything near this is no character.
inline constexpr std::uintmax_t kMaxCharacterFileBytes = 16u * 1024u * 1024u;

// Reads a whole file into a fresh record. Only when the text part is
// sound are `w` (its values and lists; the rule tables and the portrait
// link stay) and then the portrait replaced; a refused file changes
// neither. The error (kind Format) says why the file was refused, naming
// the line: it ended early, or a line that holds numbers or flags in every
// character file is a separator line. Lines and columns of any length are
// read whole.
Result<TReadReport> ReadCharacterFile(std::string_view bytes, TWrestler& w, TPortraitRaster& portrait,
                                      TTransferProgress* progress = nullptr);
Result<TReadReport> ReadCharacterFile(std::istream& in, TWrestler& w, TPortraitRaster& portrait,
                                      TTransferProgress* progress = nullptr);

// The bytes of the file at `path`, when it is a regular file of at most
// kMaxCharacterFileBytes; never blocks. The error's text is the reason
// alone (kind File). `stamp`, when given, gets the file's size and time as
// it was read.
Result<std::string> ReadCharacterFileBytes(const std::filesystem::path& path, os::TFileStamp* stamp = nullptr);

// What follows a read before the record is shown: bulk from the weight,
// attribute CP, speed and move, damage resistance, then the active
// defences (which read the move). Every step runs; the first refusal of a
// damaged level text is returned. The window and the command-line tool
// both call this, so they show the same values.
Status RecomputeAfterOpen(TWrestler& w);

// A raster in memory (the command-line tool, tests), white at the start.
class TPortraitBuffer : public TPortraitRaster {
  // Rows are copied as bytes: a pixel is exactly its three bytes.
  static_assert(sizeof(Rgb) == 3 && std::is_trivially_copyable_v<Rgb>);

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
  void ReadRow(int y, uint8_t* rgb) const override {
    if (y < 0 || y >= kHeight) return TPortraitRaster::ReadRow(y, rgb);
    std::memcpy(rgb, &pixels_[static_cast<std::size_t>(y) * kWidth], kRowBytes);
  }
  void WriteRow(int y, const uint8_t* rgb) override {
    if (y < 0 || y >= kHeight) return;
    std::memcpy(&pixels_[static_cast<std::size_t>(y) * kWidth], rgb, kRowBytes);
  }
  bool operator==(const TPortraitBuffer& o) const { return pixels_ == o.pixels_; }

 private:
  std::vector<Rgb> pixels_;
};
