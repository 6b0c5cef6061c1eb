// Every message box of the program goes through here: modal, OK only, the
// fixed text. Tests install an answerer that receives the text instead.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QWidget;

namespace ui {

void ShowMessage(const QString& text, QWidget* parent = nullptr);
// UTF-8 message from the core.
void ShowMessageUtf8(const std::string& text, QWidget* parent = nullptr);

// While set, ShowMessage calls `answerer` with the text and shows nothing.
// Pass an empty function to show real boxes again.
void SetMessageAnswerer(std::function<void(const QString&)> answerer);

// A modal question with our own button captions, in order from the left;
// the first is the default, the last answers Escape and closing the box.
// With `escapeAnswers` false neither Escape nor closing the box answers it:
// for a question whose every answer acts, a button must be pressed.
// Returns the index of the button pressed.
int AskQuestion(const QString& text, const QStringList& buttons, QWidget* parent = nullptr,
                bool escapeAnswers = true);

// While set, AskQuestion returns what `answerer` returns (an index into
// `buttons`) and shows nothing. Pass an empty function to show real boxes
// again. With no question answerer but a message answerer set (a headless
// run), the question goes to the message answerer and is answered with the
// last button, so that nothing waits for a box nobody will answer.
void SetQuestionAnswerer(std::function<int(const QString& text, const QStringList& buttons)> answerer);

}  // namespace ui
