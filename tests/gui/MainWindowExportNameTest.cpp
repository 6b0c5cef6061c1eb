// The Udonarium export's proposed name follows the wrestler, a written
// export says so on the status line, and the piece carries the record's
// traits, skills and techniques for play.
#include <QStatusBar>
#include <QProcess>
#include <fstream>
#include <iterator>

#include "FormFixture.h"
#include "io/TablePiece.h"
#include "model/Sjis.h"

using guitest::FormFixture;

namespace {

class MainWindowExportName : public FormFixture {
 public:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    std::ifstream in(MONTEGURA_FIXTURES "/io/full.rsp", std::ios::binary);
    std::ofstream(QFile::encodeName(Path("full.rsp")).toStdString(), std::ios::binary)
        << std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void TearDown() override {
    ui::TFileChooser::SetAnswerer({});
    FormFixture::TearDown();
  }
  QString Path(const QString& name) const { return folder.filePath(name); }
  // Answers the next chooser with `name` (empty: cancel) and returns the
  // name it proposed.
  QString Export(const QString& name) {
    QString proposed;
    ui::TFileChooser::SetAnswerer([&](const ui::TFileChooser& chooser) {
      proposed = chooser.FileName();
      return ui::TFileChooser::Answer{name, 1};
    });
    form->ExportUdonarium1->trigger();
    return proposed;
  }
  void Open(const QString& path) {
    ui::TFileChooser::SetAnswerer([path](const ui::TFileChooser&) { return ui::TFileChooser::Answer{path, 1}; });
    form->Open1->trigger();
  }
  void NewWithRingName(const QString& ringName) {
    AnswerQuestionsWith(QStringLiteral("破棄"));
    form->New1->trigger();
    Activate();
    ClickInto(form->Edit1);
    Type(form->Edit1, ringName);
  }
  QTemporaryDir folder;
};

TEST_F(MainWindowExportName, ProposedNameFollowsTheWrestler) {
  Open(Path("full.rsp"));
  EXPECT_EQ(Export(Path("first.zip")), Path("full.zip"));  // the character file's name
  EXPECT_EQ(form->StatusBar1->currentMessage(), QStringLiteral("ユドナリウム駒を書き出しました: ") + Path("first.zip"));
  EXPECT_TRUE(QFile::exists(Path("first.zip")));
  EXPECT_EQ(Export(QString()), Path("first.zip"));  // the same wrestler: the name chosen last

  // Another wrestler, not saved yet: its ring name, in the last folder.
  NewWithRingName(QStringLiteral("ザ・ニュー/2"));
  EXPECT_EQ(Export(QString()), Path("ザ・ニュー_2.zip"));
  // Cancelled: nothing said, nothing written.
  EXPECT_TRUE(form->StatusBar1->currentMessage().isEmpty() ||
              form->StatusBar1->currentMessage().endsWith(QStringLiteral("first.zip")));
  NewWithRingName(QString());
  EXPECT_EQ(Export(QString()), Path("レスラー.zip"));
  EXPECT_TRUE(TakeMessages().isEmpty());

  // A refused write says so in a message, not on the status line.
  form->StatusBar1->clearMessage();
  Export(Path("none/piece.zip"));
  EXPECT_EQ(TakeMessages().size(), 1);
  EXPECT_TRUE(form->StatusBar1->currentMessage().isEmpty());
}

// The piece's detail tabs hold every trait, learned skill and technique of
// the record as the play sections list them.
TEST_F(MainWindowExportName, PieceCarriesTheRecordForPlay) {
  Open(Path("full.rsp"));
  Export(Path("piece.zip"));
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), Path("piece.zip"), QStringLiteral("character.xml")});
  ASSERT_TRUE(unzip.waitForFinished(30000));
  const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
  const TWrestler& w = *form->Wrestler;
  const auto sections = piece::PlaySections(w, form->TechniqueCatalog);
  ASSERT_GE(sections.size(), 3u);  // the full character has traits, skills and techniques
  for (const auto& s : sections) {
    EXPECT_TRUE(xml.contains(QStringLiteral("<data name=\"%1\">").arg(QString::fromStdString(s.title)))) << s.title;
    for (const auto& e : s.entries)
      EXPECT_TRUE(xml.contains(QStringLiteral("<data name=\"%1\">%2</data>")
                                   .arg(QString::fromStdString(e.label), QString::fromStdString(e.value))))
          << e.label << " " << e.value;
  }
  for (int i = 0; i < w.GeneralTraits.Count(); ++i)
    EXPECT_TRUE(xml.contains(QString::fromStdString(sjis::ToUtf8Lossy(w.GeneralTraits[0][i]))));
  for (const std::string& name : w.Techniques[1][kTechName])
    EXPECT_TRUE(xml.contains(QString::fromStdString(sjis::ToUtf8Lossy(name))));
}

}  // namespace
