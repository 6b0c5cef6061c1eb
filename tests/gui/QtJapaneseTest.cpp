// Qt's own texts in Japanese: the real non-native file chooser and the
// overwrite question it asks, once the program's start-up loaded Qt's
// Japanese translations.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "platform/FileChooser.h"
#include "platform/Translations.h"

namespace {

// Runs `answer` on the next modal window other than `besides`.
void AnswerNextModal(std::function<void(QWidget*)> answer, QWidget* besides = nullptr) {
  // exec() blocks the caller, so this polls every 10 ms for a visible active modal window and runs
  // answer on it once. The timer has no parent and deletes itself after it finds a window or after
  // 5000 ms, when it adds a test failure. besides lets a nested call wait for a box shown over a
  // dialog that is still modal.
  auto* timer = new QTimer;
  // Held by shared_ptr so the clock outlives this function and is shared with the lambda copied
  // into the connection.
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, answer, besides] {
    QWidget* w = QApplication::activeModalWidget();
    if (w && w != besides && w->isVisible()) {
      timer->stop();
      timer->deleteLater();
      answer(w);
    } else if (clock->elapsed() > 5000) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "no modal window was shown";
    }
  });
  timer->start(10);
}

// This is a coarse test: any code unit at or above U+3040, where Hiragana starts, counts. That
// includes kanji and also anything else above that point.
bool HasJapanese(const QString& text) {
  for (QChar c : text)
    if (c.unicode() >= 0x3040) return true;
  return false;
}

class QtJapanese : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test needs Qt's Japanese catalogue; without it the fixture fails in SetUp rather than
    // comparing English texts.
    translator_ = ui::InstallQtJapanese(qApp);
    ASSERT_NE(translator_, nullptr) << "qtbase_ja.qm not found (Debian: qt6-translations-l10n)";
  }
  void TearDown() override {
    // The translator is removed from the application before it is deleted. The default locale is
    // then reset to the value captured when the fixture was constructed.
    if (translator_) QCoreApplication::removeTranslator(translator_);
    delete translator_;
    QLocale::setDefault(before_);
  }

 private:
  QLocale before_;
  QTranslator* translator_ = nullptr;
};

TEST_F(QtJapanese, SaveChooserAndItsOverwriteQuestionReadJapanese) {
  // An empty existing file is needed so that choosing it makes the chooser ask before replacing
  // it.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString existing = dir.filePath(QStringLiteral("taro.rsp"));
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ui::TFileChooser chooser(ui::TFileChooser::Mode::Save, QStringLiteral("キャラクターファイル|*.rsp"));
  chooser.SetDefaultExt(QStringLiteral("rsp"));
  chooser.SetOverwritePrompt(true);
  chooser.SetFileName(dir.filePath(QStringLiteral("new.rsp")));

  QString lookIn, saveButton, cancelButton, question;
  QStringList questionButtons;
  // The outer answer reads the file dialog's captions, arms a second wait for the overwrite box,
  // then sets the existing path and accepts. The second wait excludes the dialog, which is still
  // the active modal until the box appears.
  AnswerNextModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    lookIn = dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    // If the button box has no Save role button, the first button's caption is read instead.
    saveButton = buttons->button(QDialogButtonBox::Save) ? buttons->button(QDialogButtonBox::Save)->text()
                                                          : buttons->buttons().value(0)->text();
    cancelButton = buttons->button(QDialogButtonBox::Cancel)->text();
    // Choose the existing file: the chooser asks before replacing it.
    AnswerNextModal(
        [&](QWidget* box) {
          auto* message = qobject_cast<QMessageBox*>(box);
          ASSERT_NE(message, nullptr);
          question = message->text();
          for (QAbstractButton* b : message->buttons()) questionButtons << b->text();
          // Answering Yes lets the save go ahead, so Execute succeeds and keeps the existing
          // file's name.
          message->button(QMessageBox::Yes)->click();
        },
        dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(existing);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  ASSERT_TRUE(chooser.Execute());
  EXPECT_EQ(chooser.FileName(), existing);

  // Each text is Qt's Japanese one, not the English source.
  EXPECT_EQ(lookIn, QCoreApplication::translate("QFileDialog", "Look in:"));
  EXPECT_TRUE(HasJapanese(lookIn)) << lookIn.toStdString();
  EXPECT_TRUE(HasJapanese(saveButton)) << saveButton.toStdString();
  EXPECT_EQ(cancelButton, QStringLiteral("キャンセル"));
  EXPECT_TRUE(question.contains(QStringLiteral("taro.rsp"))) << question.toStdString();
  EXPECT_TRUE(HasJapanese(question)) << question.toStdString();
  EXPECT_FALSE(question.contains(QStringLiteral("already exists"))) << question.toStdString();
  EXPECT_TRUE(questionButtons.contains(QStringLiteral("はい(&Y)"))) << questionButtons.join('|').toStdString();
  EXPECT_TRUE(questionButtons.contains(QStringLiteral("いいえ(&N)"))) << questionButtons.join('|').toStdString();
}

// A text box's context menu (Undo, Cut, Copy, Paste, Select All).
TEST_F(QtJapanese, TextBoxContextMenuReadsJapanese) {
  QLineEdit edit;
  // The menu is created without a parent, so unique_ptr owns it; every non-separator entry must
  // read Japanese.
  std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  ASSERT_FALSE(menu->actions().isEmpty());
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) EXPECT_TRUE(HasJapanese(a->text())) << a->text().toStdString();
}

}  // namespace
