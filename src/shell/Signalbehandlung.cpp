/*
 * Moves the handling of termination signals out of the signal handler, where hardly any call is
 * allowed, into the event loop. The byte written to one end of a socket pair wakes a notifier on
 * the other end, which calls beenden. The application object must exist first, as it owns the
 * notifier.
 */
#include "shell/Signalbehandlung.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace {

int signal_paar[2] = {-1, -1};

extern "C" void Signal_Erhalten(int) {
  const char zeichen = 1;
  [[maybe_unused]] const auto n = ::write(signal_paar[0], &zeichen, 1);
}

}  // namespace

void Signale_Abfangen(std::function<void()> beenden) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_paar) != 0) return;
  // The handler only writes a byte; the event loop does the work.
  auto* melder = new QSocketNotifier(signal_paar[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(melder, &QSocketNotifier::activated, melder, [melder, beenden] {
    char zeichen;
    [[maybe_unused]] const auto n = ::read(signal_paar[1], &zeichen, 1);
    // Only the first signal calls beenden; later bytes stay unread.
    melder->setEnabled(false);
    beenden();
  });
  struct sigaction aktion {};
  aktion.sa_handler = Signal_Erhalten;
  sigemptyset(&aktion.sa_mask);
  aktion.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &aktion, nullptr);
}
