// The three catalogs read from the .tdb files: string tables, one row per
// file line, in file order. Constant once loaded.
//
// A catalog owns one buffer holding the text of its cells and keeps each
// cell as an (offset, length) pair into it, so a loaded file costs its own
// size plus eight bytes per cell, and a copy is as safe as the original.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trait {
enum Column : int { Name = 0, Kind, Cost, LevelLow, LevelHigh, Listing, kColumns };
}
namespace skill {
enum Column : int { Name = 0, CostProgression, Difficulty, Attribute, Spare, Group, kColumns };
}
namespace technique {
enum Column : int { Category = 0, RequiredLevel, Name, LevelModifier, DamageModifier, Location, Prerequisites, kColumns };
}

class TCatalog {
 public:
  // `columns` values per row; `nameColumn` is the key column for lookups.
  TCatalog(int columns, int nameColumn);

  int ColumnCount() const { return columns_; }
  int RowCount() const { return static_cast<int>(cells_.size() / static_cast<std::size_t>(columns_)); }
  // The cell's text; valid while the catalog lives unchanged. Throws
  // std::out_of_range outside the table.
  std::string_view At(int row, int column) const;

  // First row whose name equals `name` without regard to the case of Latin
  // letters, or -1. The first lookup after a change indexes the names
  // (by sjis::FoldLatinCase, which folds alike exactly what this takes as
  // equal); the record operations look names up row after row.
  int IndexOfName(std::string_view name) const;

  // Appends one row; `fields` must hold exactly ColumnCount() values.
  void AppendRow(const std::vector<std::string>& fields);
  // Appends one row of ColumnCount() views. Views lying inside Text() are
  // kept as they are; others are copied into the catalog's buffer.
  void AppendRowViews(const std::string_view* fields);
  // AppendRowViews for views that all lie inside Text(), as a parser of
  // that text makes them: no check, no copy.
  void AppendOwnRow(const std::string_view* fields) {
    if (!byName_.empty()) byName_.clear();  // a clear of an empty index still wipes its buckets
    const char* base = text_.data();
    for (int k = 0; k < columns_; ++k)
      cells_.push_back({static_cast<std::uint32_t>(fields[k].data() - base), static_cast<std::uint32_t>(fields[k].size())});
  }
  // Adds `text` to the catalog's buffer (without a copy when the buffer is
  // empty) and returns where it now lies; rows appended from views into it
  // cost no copy. The view stays valid until text is next added.
  std::string_view AdoptText(std::string&& text);
  std::string_view Text() const { return text_; }

  void Reserve(int rows);
  void Clear();

 private:
  struct Cell {
    std::uint32_t offset;
    std::uint32_t length;
  };
  Cell Copy(std::string_view s);  // appends `s` to the buffer

  std::string text_;
  std::vector<Cell> cells_;  // row after row
  int columns_;
  int nameColumn_;
  // Folded name -> first row; empty until the first lookup after a change.
  mutable std::unordered_map<std::string, int> byName_;
};

// The catalogs as the window holds them.
struct TCatalogs {
  TCatalog Traits{trait::kColumns, trait::Name};
  TCatalog Skills{skill::kColumns, skill::Name};
  TCatalog Techniques{technique::kColumns, technique::Name};
};
