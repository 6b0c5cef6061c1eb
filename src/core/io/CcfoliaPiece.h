// The piece CCFOLIA (ココフォリア) pastes from the clipboard:
// {"kind":"character","data":{...}} in UTF-8. The fields follow CCFOLIA's
// clipboard API: name, memo, initiative (a number), status entries
// {label, value, max} with numbers, params {label, value} with texts, and
// commands, the chat palette one command a line.
#pragma once

#include <string>

#include "catalog/Catalog.h"
#include "model/TWrestler.h"

// The record must have been through RecomputeAfterOpen (or be the window's).
std::string CcfoliaPieceJson(const TWrestler& w, const TCatalog& techniques);
