/*
 * Builds the piece Udonarium loads. The character XML holds a data tree with HP and FP gauges,
 * attributes, derived values, a profile note and one tab per play section, plus a GURPS chat
 * palette. A zip holds that XML and the portrait PNG. UdonariumPieceZip encodes the PNG first,
 * names it by the SHA-256 hex of its bytes and passes the same hash to UdonariumCharacterXml as
 * the image identifier, so the XML refers to the entry beside it. The zip is written into a libzip
 * memory source and read back after closing. An extra reference on that source keeps it alive past
 * the archive's close.
 */
#include "io/UdonariumPiece.h"

#include <zip.h>

#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "io/PortraitPng.h"
#include "io/TablePiece.h"
#include "model/RuleTables.h"

namespace {

// Every node of the tree is a <data name="…"> element; the returned node is the parent for its
// children.
pugi::xml_node Data(pugi::xml_node parent, const std::string& name) {
  pugi::xml_node node = parent.append_child("data");
  node.append_attribute("name") = name.c_str();
  return node;
}

void Value(pugi::xml_node parent, const std::string& name, const std::string& value) {
  Data(parent, name).text() = value.c_str();
}

// A gauge the table shows as current / max; it starts full.
void NumberResource(pugi::xml_node parent, const std::string& name, int32_t max) {
  pugi::xml_node node = parent.append_child("data");
  node.append_attribute("type") = "numberResource";
  node.append_attribute("currentValue") = max;
  node.append_attribute("name") = name.c_str();
  node.text() = max;
}

void Detail(pugi::xml_node character, const TWrestler& w, const TCatalog& techniques) {
  pugi::xml_node detail = Data(character, "detail");
  // Hit points equal HT and fatigue points ST in these rules.
  pugi::xml_node resources = Data(detail, "リソース");
  NumberResource(resources, "HP", w.Attr[rules::HT]);
  NumberResource(resources, "FP", w.Attr[rules::ST]);
  const auto params = piece::PieceParams(w);
  pugi::xml_node attributes = Data(detail, "能力値");
  pugi::xml_node derived = Data(detail, "副能力値");
  // Assumes PieceParams lists the four attributes first. They go under 能力値, and speed, move,
  // defences, DR and damage go under 副能力値.
  for (std::size_t i = 0; i < params.size(); ++i) Value(i < 4 ? attributes : derived, params[i].label, params[i].value);
  pugi::xml_node profile = Data(detail, "プロフィール");
  // A typed note, so the multi-line profile is kept as one text.
  pugi::xml_node note = profile.append_child("data");
  note.append_attribute("type") = "note";
  note.append_attribute("name") = "プロフィール";
  note.text() = piece::ProfileMemo(w).c_str();
  // What the game master reads during play, a tab of the piece each.
  for (const piece::TPlaySection& section : piece::PlaySections(w, techniques)) {
    pugi::xml_node tab = Data(detail, section.title);
    for (const piece::TPieceParam& entry : section.entries) Value(tab, entry.label, entry.value);
  }
}

struct ZipCloser {
  // Discarding abandons the archive without writing; it is used only on paths where zip_close has
  // not succeeded.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct SourceFree {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};

TError ZipError(const char* what, zip_error_t* error) {
  // Every zip failure reports as a Format error with the step and libzip's own message.
  return FormatError(std::string("ZIP を作れませんでした (") + what + "): " + zip_error_strerror(error));
}

// Adds `bytes` (kept alive by the caller until the archive is closed).
bool AddEntry(zip_t* z, const char* name, const std::string& bytes, zip_int32_t method) {
  // With freep 0 the source does not own the bytes. If the add fails, the archive never took the
  // source, so it is freed here.
  zip_source_t* source = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
  if (!source) return false;
  const zip_int64_t index = zip_file_add(z, name, source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  return zip_set_file_compression(z, static_cast<zip_uint64_t>(index), method, 0) == 0;
}

Result<std::string> ReadAll(zip_source_t* source) {
  zip_stat_t st;
  if (zip_source_stat(source, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return ZipError("stat", zip_source_error(source));
  // The string is sized from the stat and filled in one read; a short read counts as a failure.
  std::string out(st.size, '\0');
  if (zip_source_open(source) != 0) return ZipError("open", zip_source_error(source));
  const zip_int64_t n = zip_source_read(source, out.data(), out.size());
  // Closed before n is checked, so an error path does not leave the source open.
  zip_source_close(source);
  if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) return ZipError("read", zip_source_error(source));
  return out;
}

}  // namespace

std::string UdonariumCharacterXml(const TWrestler& w, const TCatalog& techniques, const std::string& imageIdentifier) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("character");
  for (const char* name : {"location.name", "location.x", "location.y", "posZ", "rotate", "roll"})
    root.append_attribute(name) = std::string(name) == "location.name" ? "table" : "0";

  pugi::xml_node character = Data(root, "character");
  pugi::xml_node image = Data(character, "image");
  pugi::xml_node identifier = image.append_child("data");
  identifier.append_attribute("type") = "image";
  identifier.append_attribute("name") = "imageIdentifier";
  identifier.text() = imageIdentifier.c_str();
  pugi::xml_node common = Data(character, "common");
  Value(common, "name", piece::PieceName(w));
  // The piece occupies one grid square.
  Value(common, "size", "1");
  Detail(character, w, techniques);

  pugi::xml_node palette = root.append_child("chat-palette");
  palette.append_attribute("dicebot") = "GURPS";
  palette.text() = piece::ChatPaletteText(w, techniques).c_str();

  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

Result<std::string> UdonariumPieceZip(const TWrestler& w, const TCatalog& techniques, const TPortraitRaster& portrait) {
  Result<std::string> png = PortraitPngBytes(portrait);
  if (!png) return png.error();
  const std::string hash = Sha256Hex(*png);
  const std::string pngName = hash + ".png";
  const std::string xml = UdonariumCharacterXml(w, techniques, hash);

  zip_error_t error;
  zip_error_init(&error);
  // An empty memory source; ZIP_TRUNCATE makes the archive start empty in it.
  std::unique_ptr<zip_source_t, SourceFree> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) return ZipError("buffer", &error);
  zip_source_keep(buffer.get());  // the archive's close frees it once; we read it after
  std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  if (!archive) {
    zip_source_free(buffer.get());  // the reference zip_open_from_source did not take
    return ZipError("open", &error);
  }
  // The PNG is compressed already; the XML shrinks well.
  if (!AddEntry(archive.get(), pngName.c_str(), *png, ZIP_CM_STORE) ||
      !AddEntry(archive.get(), kUdonariumXmlName, xml, ZIP_CM_DEFLATE))
    return ZipError("add", zip_get_error(archive.get()));
  // libzip leaves the archive open when close fails, so the discard on return still applies.
  if (zip_close(archive.get()) != 0) return ZipError("close", zip_get_error(archive.get()));
  archive.release();  // closed: nothing left to discard
  // The bytes zip_close wrote into the kept buffer; the pointer frees it afterwards.
  return ReadAll(buffer.get());
}
