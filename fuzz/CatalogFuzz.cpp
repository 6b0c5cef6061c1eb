// libFuzzer entry: any bytes as each of the three catalogs. Parsing must
// never crash and every cell must lie inside the catalog's own text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "catalog/CatalogLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TCatalogs catalogs;
  const std::pair<CatalogKind, TCatalog*> kinds[] = {{CatalogKind::Traits, &catalogs.Traits},
                                                     {CatalogKind::Skills, &catalogs.Skills},
                                                     {CatalogKind::Techniques, &catalogs.Techniques}};
  for (auto [kind, catalog] : kinds) {
    ParseCatalogText(text, kind, *catalog);
    const std::string_view own = catalog->Text();
    for (int row = 0; row < catalog->RowCount(); ++row)
      for (int k = 0; k < catalog->ColumnCount(); ++k) {
        const std::string_view cell = catalog->At(row, k);
        if (!cell.empty() && (cell.data() < own.data() || cell.data() + cell.size() > own.data() + own.size()))
          std::abort();
      }
    for (int row = 0; row < catalog->RowCount(); ++row)
      (void)catalog->IndexOfName(catalog->At(row, 0));  // the lookup over damaged names
  }
  return 0;
}
