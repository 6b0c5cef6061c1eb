/*
 * Shows the program's messages and questions as modal, plain-text boxes titled with the program's
 * name, or passes them to answerers held in function-local statics. Each call checks the answerers
 * first: AskQuestion prefers the question answerer, then the message answerer (answering with the
 * last button), and only with neither builds a box. Every answer is an index into the buttons, or
 * 0 when there are none.
 */
#include "platform/Messages.h"

#include <QApplication>
#include <algorithm>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {

const QString kProgramTitle = QStringLiteral("もんてぐら");

std::function<void(const QString&)>& Answerer() {
  static std::function<void(const QString&)> answerer;
  return answerer;
}

std::function<int(const QString&, const QStringList&)>& QuestionAnswerer() {
  static std::function<int(const QString&, const QStringList&)> answerer;
  return answerer;
}

}  // namespace

void ShowMessage(const QString& text, QWidget* parent) {
  if (Answerer()) {
    // A copy: the answerer may replace itself.
    auto answerer = Answerer();
    answerer(text);
    return;
  }
  QMessageBox box(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok,
                  parent ? parent : QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void ShowMessageUtf8(const std::string& text, QWidget* parent) { ShowMessage(QString::fromStdString(text), parent); }

void SetMessageAnswerer(std::function<void(const QString&)> answerer) { Answerer() = std::move(answerer); }

int AskQuestion(const QString& text, const QStringList& buttons, QWidget* parent, bool escapeAnswers) {
  const int last = static_cast<int>(buttons.size()) - 1;
  if (QuestionAnswerer()) {
    auto answerer = QuestionAnswerer();
    // Out-of-range answers are pulled in: with three buttons 7 becomes 2 and -1 becomes 0.
    return std::clamp(answerer(text, buttons), 0, std::max(last, 0));
  }
  if (Answerer()) {
    auto answerer = Answerer();
    answerer(text);
    return std::max(last, 0);
  }
  QMessageBox box(QMessageBox::Question, kProgramTitle, text, QMessageBox::NoButton,
                  parent ? parent : QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  // Our own captions: the toolkit's standard buttons would be translated.
  QList<QPushButton*> pushButtons;
  for (const QString& caption : buttons) pushButtons << box.addButton(caption, QMessageBox::ActionRole);
  // With no captions the box still gets one OK button so it can be answered; its index 0 matches
  // what an empty list returns.
  if (pushButtons.isEmpty()) pushButtons << box.addButton(QMessageBox::Ok);
  box.setDefaultButton(pushButtons.first());
  if (escapeAnswers) box.setEscapeButton(pushButtons.last());
  box.exec();
  // A close that pressed no listed button gives -1 here and is answered with the last button, as
  // Escape would be.
  const int chosen = static_cast<int>(pushButtons.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
  return chosen < 0 ? std::max(last, 0) : chosen;
}

void SetQuestionAnswerer(std::function<int(const QString&, const QStringList&)> answerer) {
  QuestionAnswerer() = std::move(answerer);
}

}  // namespace ui
