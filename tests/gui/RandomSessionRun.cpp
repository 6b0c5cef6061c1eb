// Playing whole sessions, in this process or in a child that may crash,
// and reducing a failing session to a short one.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "RandomSession.h"
#include "app/TForm1.h"

namespace randomsession {

namespace {

// A function-local static, so registrations made by namespace-scope initialisers in the tests find
// the map already built.
std::map<std::string, Plant>& Plants() {
  static std::map<std::string, Plant> plants;
  return plants;
}

// An empty or unknown name gives an empty Plant. Callers test it before calling, so such a run
// plants nothing.
Plant PlantNamed(const std::string& name) {
  auto it = Plants().find(name);
  return it == Plants().end() ? Plant() : it->second;
}

// Writes one action per line as kind number, target, a and b, separated by spaces. LoadActions
// reads the target as one word, so targets must not contain whitespace.
void SaveActions(const std::vector<Action>& actions, const std::string& path) {
  std::ofstream out(path);
  for (const Action& a : actions) out << static_cast<int>(a.kind) << ' ' << a.target << ' ' << a.a << ' ' << a.b << '\n';
}

// Reading stops at the first line that does not parse as four fields, so a truncated file gives
// the actions before that line.
std::vector<Action> LoadActions(const std::string& path) {
  std::vector<Action> actions;
  std::ifstream in(path);
  int kind;
  Action a{Kind::NewCharacter, {}, 0, 0};
  while (in >> kind >> a.target >> a.a >> a.b) {
    a.kind = static_cast<Kind>(kind);
    actions.push_back(a);
  }
  return actions;
}

// The child's result file: the index of the action under way as 12 digits
// at the start (rewritten before every action), then the failure text.
void WriteAt(int fd, int at) {
  // "%012d\n" takes exactly 13 bytes; -1 becomes "-00000000001\n". Writing at offset 0 replaces
  // only this header and leaves the failure text after it intact. A short write aborts, since this
  // file is the child's only report.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%012d\n", at);
  if (pwrite(fd, digits, 13, 0) != 13) std::abort();
}

}  // namespace

// Registering an existing name replaces the earlier plant.
void RegisterPlant(const std::string& name, Plant plant) { Plants()[name] = std::move(plant); }

// A check before the first action catches a window that starts out wrong and charges it to index
// 0. The plant runs after each action and before its check, so its fault is found at that same
// action.
Outcome Run(const std::vector<Action>& actions, const std::string& plant) {
  const Plant injected = PlantNamed(plant);
  Driver driver;
  if (std::string s = driver.CheckInvariants(); !s.empty()) return {0, "before the first action:\n" + s};
  for (size_t i = 0; i < actions.size(); ++i) {
    driver.Play(actions[i]);
    if (injected) injected(driver.Form(), actions[i]);
    if (std::string s = driver.CheckInvariants(); !s.empty()) return {static_cast<int>(i), s};
  }
  return {};
}

// Both the session and the result variables are required; without them the replay test skips.
bool ReplayFromEnvironment() {
  const char* session = std::getenv("MONTEGURA_REPLAY");
  const char* result = std::getenv("MONTEGURA_REPLAY_RESULT");
  if (!session || !result) return false;
  const std::vector<Action> actions = LoadActions(session);
  const char* plantName = std::getenv("MONTEGURA_REPLAY_PLANT");
  const Plant injected = PlantNamed(plantName ? plantName : "");
  const int fd = open(result, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) std::abort();
  // Index 0 is written before the Driver is built, so a crash while building the window is charged
  // to the first action.
  WriteAt(fd, 0);
  Driver driver;
  std::string s = driver.CheckInvariants();
  size_t i = 0;
  // What the session reached, printed at the end.
  int learned = 0, pruned = 0, removedWithDependents = 0, most = 0;
  const auto techniques = [&driver] {
    int n = 0;
    for (const auto& lists : driver.Form().Wrestler->Techniques) n += lists.Count();
    return n;
  };
  for (; s.empty() && i < actions.size(); ++i) {
    // Written before the action is played, so if the process dies, the file names the action under
    // way.
    WriteAt(fd, static_cast<int>(i));  // stays behind if the child dies
    const int before = techniques();
    driver.Play(actions[i]);
    if (injected) injected(driver.Form(), actions[i]);
    s = driver.CheckInvariants();
    const int after = techniques();
    most = std::max(most, after);
    if (actions[i].kind == Kind::LearnTechnique && after > before) ++learned;
    if (actions[i].kind == Kind::SpinStep && after < before) ++pruned;
    // Counts a Button3 press as a removal with dependents when more than one technique vanished.
    if (actions[i].target == "Button3" && after + 1 < before) ++removedWithDependents;
  }
  std::printf("played %zu actions: %d techniques learned, %d steps pruned techniques, %d removals with dependents, "
              "at most %d techniques at once, %d messages answered\n",
              i, learned, pruned, removedWithDependents, most, driver.MessageCount());
  // -1 marks a session that ended without a failure. Otherwise the header keeps the index of the
  // failing action, or 0 when the check before the first action failed.
  if (s.empty()) WriteAt(fd, -1);
  if (pwrite(fd, s.data(), s.size(), 13) != static_cast<ssize_t>(s.size())) std::abort();
  close(fd);
  return true;
}

// Re-runs this test program filtered to the replay test. The session and result files live in a
// temporary folder that is removed on return.
Outcome RunInChild(const std::vector<Action>& actions, const std::string& plant, bool quiet, unsigned timeoutSeconds) {
  QTemporaryDir dir;
  const std::string session = dir.filePath("session").toStdString();
  const std::string result = dir.filePath("result").toStdString();
  SaveActions(actions, session);
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MONTEGURA_REPLAY", QString::fromStdString(session));
  env.insert("MONTEGURA_REPLAY_RESULT", QString::fromStdString(result));
  env.insert("MONTEGURA_REPLAY_PLANT", QString::fromStdString(plant));
  child.setProcessEnvironment(env);
  // The child's output goes to the parent's channels unless quiet sends it to the null device.
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  if (quiet) {
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
  }
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", "--gtest_filter=RandomSession.DISABLED_Replay"});
  if (!child.waitForStarted()) return {0, "cannot start a child"};
  // Clamping to 2,000,000 s keeps the millisecond count (2,000,000,000) within int.
  const bool ended = child.waitForFinished(static_cast<int>(std::min<unsigned>(timeoutSeconds, 2000000u) * 1000));
  if (!ended) {
    child.kill();
    // Waits after kill so the killed child is reaped before its result file is read.
    child.waitForFinished();
  }
  std::ifstream in(result);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A missing or short result file gives index 0 and no failure text.
  const int at = text.size() >= 13 ? std::atoi(text.substr(0, 12).c_str()) : 0;
  const std::string failure = text.size() > 13 ? text.substr(13) : std::string();
  // Checked in order: hang, crash, a clean pass (-1 and exit code 0), the failure text, and
  // otherwise the exit code. A -1 header with a nonzero exit falls through to the last case at
  // index 0.
  if (!ended) return {std::max(at, 0), "hung (no end within the time limit)"};
  if (child.exitStatus() == QProcess::CrashExit) return {std::max(at, 0), "crashed"};
  if (at < 0 && child.exitCode() == 0) return {};
  if (!failure.empty()) return {std::max(at, 0), failure};
  return {std::max(at, 0), "ended with status " + std::to_string(child.exitCode()) + " (a sanitizer report?)"};
}

bool FailsInChild(const std::vector<Action>& actions, const std::string& plant) {
  // Quiet, with a 120 s limit per attempt. Any hang, crash, failure or nonzero exit counts.
  return RunInChild(actions, plant, true, 120).failedAt >= 0;
}

// Delta debugging with granularity n: the sequence is cut into chunks of ceil(size/n). For
// example, 10 actions at n=2 give chunks of 5. A failing single chunk resets n to 2, and a failing
// complement lowers n by one (not below 2). Otherwise n doubles until the chunks are single
// actions, and the search ends there or below two actions.
std::vector<Action> Minimize(std::vector<Action> actions, const std::function<bool(const std::vector<Action>&)>& fails) {
  size_t n = 2;
  while (actions.size() >= 2) {
    const size_t chunk = (actions.size() + n - 1) / n;
    bool reduced = false;
    // First a single chunk, then everything but one chunk.
    for (int pass = 0; pass < 2 && !reduced; ++pass) {
      for (size_t start = 0; start < actions.size(); start += chunk) {
        const size_t end = std::min(actions.size(), start + chunk);
        std::vector<Action> candidate;
        if (pass == 0) {
          candidate.assign(actions.begin() + static_cast<long>(start), actions.begin() + static_cast<long>(end));
        } else {
          candidate.assign(actions.begin(), actions.begin() + static_cast<long>(start));
          candidate.insert(candidate.end(), actions.begin() + static_cast<long>(end), actions.end());
        }
        // Empty candidates and candidates as long as the current sequence are never handed to
        // fails.
        if (candidate.empty() || candidate.size() == actions.size() || !fails(candidate)) continue;
        actions = std::move(candidate);
        n = pass == 0 ? 2 : std::max<size_t>(n - 1, 2);
        reduced = true;
        break;
      }
    }
    if (reduced) continue;
    if (n >= actions.size()) break;
    n = std::min(actions.size(), n * 2);
  }
  return actions;
}

// The failure text is appended as it is, so it should end with a newline, as the checker's lines
// do. Actions are numbered from 1.
std::string Report(uint64_t seed, const std::string& failure, const std::vector<Action>& reduced) {
  std::ostringstream s;
  s << "random session with seed " << seed << " failed:\n" << failure;
  s << "shortest action sequence found (" << reduced.size() << " actions, played on a new window):\n";
  for (size_t i = 0; i < reduced.size(); ++i) s << "  " << i + 1 << ". " << reduced[i].Describe() << "\n";
  return s.str();
}

}  // namespace randomsession
