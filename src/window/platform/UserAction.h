// One place that knows when the user does something.
//
// The controls of Controls.h open a TUserAction around every event that
// comes from the user: a spin step, a user click on a check box, a radio
// item or a grid, a choice in a drop-down list, a double click on a list
// line, typing into a text box, a text box or grid losing the focus to
// another control, and (through ConnectCommand) a push button or a menu
// command. Only the outermost one counts: the events that code fires inside
// a handler (a refresh writing controls, the buttons of a modal box the
// handler shows) belong to the action already running. So Began fires
// before the handler runs and Ended after it returned, once per action.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QAction;

namespace ui {

enum class UserActionKind {
  Command,  // a step, a click, a choice, a button, a menu command
  Typing,   // a key, an input-method commit, a paste or a drop into a text box
  Exit,     // the focus left a text box or grid for another control
};

class TUserActions : public QObject {
  Q_OBJECT
 public:
  static TUserActions& Instance();
  // True while an action is running.
  bool Running() const { return depth_ > 0; }

 signals:
  // `source` is the control (or the QAction) the user acted on; it may be
  // gone by the time Ended fires.
  void Began(QObject* source, ui::UserActionKind kind);
  void Ended(QObject* source, ui::UserActionKind kind);

 private:
  TUserActions() = default;
  friend class TUserAction;
  int depth_ = 0;
};

// A user action for the lifetime of the object.
class TUserAction {
 public:
  TUserAction(QObject* source, UserActionKind kind);
  ~TUserAction();
  TUserAction(const TUserAction&) = delete;
  TUserAction& operator=(const TUserAction&) = delete;

 private:
  bool outermost_;
  QPointer<QObject> source_;
  UserActionKind kind_;
};

// Binds a menu command or a push button so that each trigger runs as a user
// action (a QAction's trigger and a button's clicked come only from the user).
void ConnectCommand(QAction* action, QObject* context, std::function<void()> handler);
void ConnectCommand(QAbstractButton* button, QObject* context, std::function<void()> handler);

// True when `object` is `root` or lies below it in the object tree (a menu's
// command, a dialog's button), across window boundaries.
bool IsWithin(const QObject* object, const QObject* root);

}  // namespace ui
