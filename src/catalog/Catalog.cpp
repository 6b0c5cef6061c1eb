/*
 * TCatalog keeps a fixed-width table of string cells, each stored as an offset and length into one
 * text buffer that the catalog owns. Store reuses a view that already lies inside that buffer and
 * otherwise appends a copy. AdoptText lets a parser hand over a whole text and then add rows as
 * views into it with AppendRowViews. At checks bounds and rebuilds each cell view from the buffer,
 * and IndexOfName scans the name column in row order.
 */
#include "catalog/Catalog.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>

#include "model/Sjis.h"

namespace {

// Offsets and lengths are 32-bit, so the buffer may never grow past this size.
constexpr std::size_t kMaxText = std::numeric_limits<std::uint32_t>::max();

}  // namespace

TCatalog::TCatalog(int columns, int nameColumn) : columns_(columns), nameColumn_(nameColumn) {
  if (columns <= 0 || nameColumn < 0 || nameColumn >= columns)
    throw std::invalid_argument("TCatalog: bad column layout");
}

std::string_view TCatalog::At(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= columns_)
    throw std::out_of_range("TCatalog::At: no such cell");
  const Cell c = cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                        static_cast<std::size_t>(column)];
  return std::string_view(text_.data() + c.offset, c.length);
}

int TCatalog::IndexOfName(std::string_view name) const {
  const int rows = RowCount();
  for (int r = 0; r < rows; ++r)
    if (sjis::EqualsIgnoreLatinCase(At(r, nameColumn_), name)) return r;
  return -1;
}

TCatalog::Cell TCatalog::Store(std::string_view s) {
  // std::less gives a total order even for pointers into different objects, so testing a foreign
  // view against the buffer is well defined.
  const std::less<const char*> before;
  const char* begin = text_.data();
  const char* end = begin + text_.size();
  // An empty field becomes {0, 0}, which At turns back into an empty view.
  if (s.empty()) return {0, 0};
  if (!before(s.data(), begin) && !before(end, s.data() + s.size()))
    return {static_cast<std::uint32_t>(s.data() - begin), static_cast<std::uint32_t>(s.size())};
  // Written as a subtraction so the size test itself cannot overflow.
  if (s.size() > kMaxText - text_.size()) throw std::length_error("TCatalog: text too large");
  const auto offset = static_cast<std::uint32_t>(text_.size());
  text_.append(s);
  return {offset, static_cast<std::uint32_t>(s.size())};
}

void TCatalog::AppendRow(const std::vector<std::string>& fields) {
  if (static_cast<int>(fields.size()) != columns_)
    throw std::invalid_argument("TCatalog::AppendRow: wrong number of fields");
  for (const std::string& f : fields) cells_.push_back(Store(f));
}

void TCatalog::AppendRowViews(const std::string_view* fields) {
  // Views into the buffer first: copying another field may move it.
  Cell row[16];
  std::vector<Cell> many;
  // Up to 16 columns fit the stack array; wider layouts use the vector.
  Cell* cells = columns_ <= 16 ? row : (many.resize(static_cast<std::size_t>(columns_)), many.data());
  const std::less<const char*> before;
  const char* begin = text_.data();
  const char* end = begin + text_.size();
  std::vector<int> outside;
  for (int k = 0; k < columns_; ++k) {
    const std::string_view f = fields[k];
    if (f.empty() || (!before(f.data(), begin) && !before(end, f.data() + f.size())))
      cells[k] = Store(f);
    else
      outside.push_back(k);
  }
  // Outside fields do not point into text_, so a reallocation during these appends leaves them
  // readable.
  for (int k : outside) cells[k] = Store(fields[k]);
  cells_.insert(cells_.end(), cells, cells + columns_);
}

std::string_view TCatalog::AdoptText(std::string&& text) {
  if (text.size() > kMaxText - text_.size()) throw std::length_error("TCatalog: text too large");
  const std::size_t offset = text_.size();
  // The first adoption takes the string without copying; the returned view covers only the new
  // text and lasts until a later append moves the buffer.
  if (text_.empty())
    text_ = std::move(text);
  else
    text_.append(text);
  return std::string_view(text_).substr(offset);
}

void TCatalog::Reserve(int rows) {
  if (rows > 0) cells_.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_));
}

void TCatalog::Clear() {
  text_.clear();
  text_.shrink_to_fit();
  cells_.clear();
}
