// The piece Udonarium (ユドナリウム) loads when a zip is dropped on its
// table: the character XML (its own <character> element with the data
// tree and a chat palette for BCDice's GURPS system) and the portrait as a
// PNG named, as Udonarium names images, by the SHA-256 hex of its bytes.
#pragma once

#include <string>

#include "catalog/Catalog.h"
#include "model/Result.h"
#include "model/TWrestler.h"

// The XML entry's name in the zip.
inline constexpr const char* kUdonariumXmlName = "character.xml";

// UTF-8 XML of the character whose image is `imageIdentifier`. The record
// must have been through RecomputeAfterOpen (or be the window's).
std::string UdonariumCharacterXml(const TWrestler& w, const TCatalog& techniques, const std::string& imageIdentifier);

// The zip's bytes: "<hash>.png" first (so the image is known before the
// piece refers to it), then character.xml.
Result<std::string> UdonariumPieceZip(const TWrestler& w, const TCatalog& techniques, const TPortraitRaster& portrait);
