// One QApplication for every GUI test, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/Recovery.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // Settings (the recent files) go to a folder of this run, never the home.
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir settingsDir;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
  // So do recovery files, unless a probe run was given its folder.
  app::SetRecoveryFolder(qEnvironmentVariableIsSet("MONTEGURA_PROBE_RECOVERY")
                             ? qEnvironmentVariable("MONTEGURA_PROBE_RECOVERY")
                             : settingsDir.filePath(QStringLiteral("recovery")));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
