// The live check's list: each finding of the consistency check with the
// figures behind it. A window of its own that stays open beside the sheet
// (not modal) and follows every edit while it is shown.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "check/CheckConsistency.h"

class TFindingsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit TFindingsWindow(QWidget* parent = nullptr);

  // One entry per finding: its message, under it the figures, and under
  // those what to do about it. With no finding, the check's closing
  // message alone.
  void ShowFindings(const std::vector<check::Finding>& findings);

  QListWidget* FindingsList;
  QPushButton* CloseButton;

  // The roles that hold each line's message and figures.
  static constexpr int kMessageRole = Qt::UserRole;
  static constexpr int kDetailRole = Qt::UserRole + 1;
  // What to do about it, in plain words (the live check's advice).
  static constexpr int kAdviceRole = Qt::UserRole + 2;
};
