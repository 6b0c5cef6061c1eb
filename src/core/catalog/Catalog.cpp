/*
 * Keeps a catalog as one text buffer plus row-major (offset, length) cells. Cell i of row r is
 * entry r × columns + i, and each append clears the lazily built name index. Rows arrive either as
 * copied strings, as views checked against the buffer, or as views into text handed over by
 * AdoptText. Every offset and length must fit in 32 bits.
 */
#include "catalog/Catalog.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "model/Sjis.h"

namespace {

// Offsets and lengths are uint32, so the whole buffer must stay within this size.
constexpr std::size_t kMaxText = std::numeric_limits<std::uint32_t>::max();

}  // namespace

TCatalog::TCatalog(int columns, int nameColumn) : columns_(columns), nameColumn_(nameColumn) {
  // A layout with no columns or a key column outside the row is refused at construction.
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
  // The index is rebuilt only when empty. With zero rows it stays empty, and the lookup below
  // returns -1.
  if (byName_.empty() && rows > 0) {
    // Built aside, so that a failure leaves no half index behind.
    std::unordered_map<std::string, int> index;
    index.reserve(static_cast<std::size_t>(rows));
    // emplace keeps the first row for a repeated folded name, so duplicates resolve to the
    // earliest row.
    for (int r = 0; r < rows; ++r) index.emplace(sjis::FoldLatinCase(At(r, nameColumn_)), r);  // the first stays
    byName_.swap(index);
  }
  const auto found = byName_.find(sjis::FoldLatinCase(name));
  return found == byName_.end() ? -1 : found->second;
}

TCatalog::Cell TCatalog::Copy(std::string_view s) {
  // Written as a subtraction so the check itself cannot overflow; offset plus length then always
  // fits in uint32.
  if (s.size() > kMaxText - text_.size()) throw std::length_error("TCatalog: text too large");
  const auto offset = static_cast<std::uint32_t>(text_.size());
  text_.append(s);
  return {offset, static_cast<std::uint32_t>(s.size())};
}

void TCatalog::AppendRow(const std::vector<std::string>& fields) {
  if (static_cast<int>(fields.size()) != columns_)
    throw std::invalid_argument("TCatalog::AppendRow: wrong number of fields");
  byName_.clear();
  for (const std::string& f : fields) cells_.push_back(Copy(f));
}

void TCatalog::AppendRowViews(const std::string_view* fields) {
  // Views into the buffer are kept as offsets first: copying another field
  // may move the buffer.
  const auto base = reinterpret_cast<std::uintptr_t>(text_.data());
  const std::size_t size = text_.size();
  const std::size_t at = cells_.size();
  byName_.clear();
  cells_.resize(at + static_cast<std::size_t>(columns_));
  bool allInside = true;
  for (int k = 0; k < columns_; ++k) {
    // Unsigned subtraction makes a view below the buffer wrap to a huge offset, which fails the
    // test below. Example: size 100, a view at offset 90 of length 20 is outside because 20 > 10.
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(fields[k].data()) - base;
    const std::size_t length = fields[k].size();
    const bool inside = offset <= size && length <= size - offset;
    cells_[at + static_cast<std::size_t>(k)] =
        inside ? Cell{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)} : Cell{0, 0};
    // Empty views outside the buffer are stored as {0, 0} and need no copy.
    allInside = allInside && (inside || length == 0);
  }
  if (allInside) return;
  // The copies come last, because Copy may reallocate the buffer. The in-buffer views were already
  // fixed as offsets against the old base.
  for (int k = 0; k < columns_; ++k) {
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(fields[k].data()) - base;
    if (!(offset <= size && fields[k].size() <= size - offset) && !fields[k].empty())
      cells_[at + static_cast<std::size_t>(k)] = Copy(fields[k]);
  }
}

std::string_view TCatalog::AdoptText(std::string&& text) {
  if (text.size() > kMaxText - text_.size()) throw std::length_error("TCatalog: text too large");
  const std::size_t offset = text_.size();
  // An empty buffer simply takes the string, so a whole file's text is adopted without copying.
  if (text_.empty())
    text_ = std::move(text);
  else
    text_.append(text);
  return std::string_view(text_).substr(offset);
}

void TCatalog::Reserve(int rows) {
  // Zero or negative counts reserve nothing.
  if (rows > 0) cells_.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_));
}

void TCatalog::Clear() {
  byName_.clear();
  text_.clear();
  // Clearing alone keeps the capacity; shrinking returns the buffer's memory.
  text_.shrink_to_fit();
  cells_.clear();
}
