/*
 * Counts how deeply user actions are nested in one process-wide TUserActions. Each TUserAction
 * raises the depth when created and lowers it when destroyed. Only the one created at depth zero
 * emits Began and Ended. ConnectCommand wraps handlers so each trigger runs inside an action, and
 * IsWithin walks the parent chain.
 */
#include "platform/UserAction.h"

#include <QAbstractButton>
#include <QAction>

namespace ui {

TUserActions& TUserActions::Instance() {
  // Never destroyed: it must outlive every window, and the QApplication.
  static TUserActions* instance = new TUserActions;
  return *instance;
}

TUserAction::TUserAction(QObject* source, UserActionKind kind)
    : outermost_(TUserActions::Instance().depth_ == 0), source_(source), kind_(kind) {
  TUserActions& actions = TUserActions::Instance();
  ++actions.depth_;
  if (outermost_) emit actions.Began(source, kind);
}

TUserAction::~TUserAction() {
  TUserActions& actions = TUserActions::Instance();
  --actions.depth_;
  // source_ is a QPointer, so a source destroyed inside the handler reaches Ended as nullptr.
  if (outermost_) emit actions.Ended(source_.data(), kind_);
}

void ConnectCommand(QAction* action, QObject* context, std::function<void()> handler) {
  // With context as the receiver, the connection is removed when context is destroyed, and the
  // handler never runs after that.
  QObject::connect(action, &QAction::triggered, context, [action, handler = std::move(handler)] {
    TUserAction userAction(action, UserActionKind::Command);
    handler();
  });
}

void ConnectCommand(QAbstractButton* button, QObject* context, std::function<void()> handler) {
  QObject::connect(button, &QAbstractButton::clicked, context, [button, handler = std::move(handler)] {
    TUserAction userAction(button, UserActionKind::Command);
    handler();
  });
}

bool IsWithin(const QObject* object, const QObject* root) {
  // The object itself counts as within root. A null object, or a chain that never meets root,
  // gives false.
  for (; object; object = object->parent())
    if (object == root) return true;
  return false;
}

}  // namespace ui
