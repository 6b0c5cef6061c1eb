// What a wrestler brings to an online session table: the chat palette a
// dice engine reads (BCDice's GURPS system), the piece's name, a short
// profile and the values a piece shows. UTF-8, built from the record and
// the technique catalog with the same computations the window shows.
#pragma once

#include <string>
#include <vector>

#include "catalog/Catalog.h"
#include "model/TWrestler.h"

namespace piece {

// The names the window and the sheet show (UTF-8), in the record's orders.
extern const char* const kWrestlingSkillNames[12];  // WrestlingSkillIndex order
extern const char* const kCategoryNames[10];        // TechniqueCategory order
extern const char* const kStyleNames[7];
extern const char* const kMartialArtKindNames[5];
extern const char* const kPromotionSizeNames[6];

// Record text (code page 932) as UTF-8 on one line: undecodable bytes
// become U+FFFD, line breaks and other control characters a space.
std::string OneLineUtf8(const std::string& sjisBytes);

// One palette line: the command BCDice reads, a space, the label.
struct TPaletteLine {
  std::string command;  // "3D6<=14", "1D+2", "CRT"
  std::string label;    // "【ドロップキック】"
  std::string Text() const { return command + " " + label; }
};

// The record must have been through RecomputeAfterOpen (or be the window's
// record). Success rolls for the attributes, the active defences, every
// learned skill and technique at its shown level; the thrust damage and
// each technique's damage; then the GURPS tables a fighter uses.
std::vector<TPaletteLine> ChatPalette(const TWrestler& w, const TCatalog& techniques);
// The lines joined by "\n" (no line break after the last).
std::string ChatPaletteText(const TWrestler& w, const TCatalog& techniques);

// The ring name, else the real name, else "レスラー".
std::string PieceName(const TWrestler& w);
// Catch phrase, real name, promotion, height and weight, styles.
std::string ProfileMemo(const TWrestler& w);
// "%.2f" of basic speed, as the window shows it.
std::string BasicSpeedText(const TWrestler& w);
// "%dD%+d" thrust damage at the record's ST, empty outside the table.
std::string ThrustDamage(const TWrestler& w);
// The chosen styles by name, the martial-art kind after 格闘技 ("格闘技（空手）").
std::vector<std::string> StyleTexts(const TWrestler& w);

// Label and value of every value a piece shows besides HP and FP: the
// four attributes, speed and move, dodge and parry, the three damage
// resistances, thrust damage.
struct TPieceParam {
  std::string label;
  std::string value;
};
std::vector<TPieceParam> PieceParams(const TWrestler& w);

// What a game master reads on the piece during play, one section per kind:
// 特徴 (each trait with its level and CP), 癖, 技能 (the learned wrestling
// skills, then the learned general skills, with their levels) and 技 (each
// technique with its level, damage and location). A section without an
// entry is left out; entries keep the record's order.
struct TPlaySection {
  std::string title;
  std::vector<TPieceParam> entries;
};
std::vector<TPlaySection> PlaySections(const TWrestler& w, const TCatalog& techniques);

// The profile (ProfileMemo), then each play section as "【title】" and one
// "label value" line per entry.
std::string PlayMemo(const TWrestler& w, const TCatalog& techniques);

}  // namespace piece
