// The consistency check from the file menu: one message box per finding,
// or the closing message.
#include "FormFixture.h"

using guitest::FormFixture;

namespace {

using MainWindowCheck = FormFixture;

TEST_F(MainWindowCheck, NewCharacterShowsOnlyTheMissingStyle) {
  form->N1->trigger();
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("スタイルが選択されていません")});
}

// The attribute limit follows the grand total the window shows; when
// nothing is wrong, the one closing message comes.
TEST_F(MainWindowCheck, ReadsTheGrandTotalBoxAndEndsWithTheClosingMessage) {
  TWrestler& w = *form->Wrestler;
  w.Styles[0] = true;
  w.WrestlingSkillLevel[0] = 10;
  w.AttrCP[0] = 150;
  form->Edit54->SetAscii("249.9");
  form->N1->trigger();
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("能力値のCP総計が限界値を超えてます")});

  form->Edit54->SetAscii("250.0");
  form->N1->trigger();
  EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("違反箇所は発見されませんでした")});
  EXPECT_EQ(w.AttrCP[0], 150) << "the check changes nothing";
  EXPECT_EQ(form->Edit54->text(), "250.0");
}

TEST_F(MainWindowCheck, EachFindingInItsOwnBoxInOrder) {
  TWrestler& w = *form->Wrestler;
  w.AttrCP[1] = 121;
  w.GeneralTraits.Append({"a", "", "-41"});
  form->N1->trigger();
  EXPECT_EQ(TakeMessages(), (QStringList{QStringLiteral("能力値のCP総計が限界値を超えてます"),
                                         QStringLiteral("不利な特徴のCP総計が-40を越えています"),
                                         QStringLiteral("スタイルが選択されていません")}));
}

}  // namespace
