// The floor the program's start is measured against: a bare Qt Widgets
// program with one window, shown as the program shows its main window. After
// one turn of the event loop it appends its mark to logging.log in its
// working directory, as the program logs its selection screen, and stays in
// its event loop until SIGTERM, so both are launched and measured alike.
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  // Ends at once and with 0: the launcher reads an orderly end as exit code 0.
  ::signal(SIGTERM, [](int) { ::_exit(0); });
  QApplication anwendung(argc, argv);
  QWidget fenster;
  fenster.setWindowTitle(QStringLiteral("Qt-Boden"));
  fenster.showMaximized();
  QTimer::singleShot(0, [] {
    QFile log(QStringLiteral("logging.log"));
    if (log.open(QIODevice::Append)) log.write("Qt-Boden - Fenster gezeigt\n");
  });
  return anwendung.exec();
}
