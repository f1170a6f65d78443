/*
 * Sends the program's log lines to spdlog's default logger, which Protokoll_Oeffnen replaces by
 * one that appends to a file.
 */
#include "platform/Protokoll.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <QFile>

bool Protokoll_Oeffnen(const QString& datei) {
  try {
    // spdlog throws when a name is registered twice, so a logger from an earlier call is dropped
    // first.
    spdlog::drop("zendrabel");
    auto logger = spdlog::basic_logger_mt("zendrabel", QFile::encodeName(datei).toStdString(), false);
    logger->set_pattern("%Y-%m-%d %H:%M:%S %v");
    logger->set_level(spdlog::level::trace);
    // Every line reaches the file at once, also when the program dies afterwards.
    logger->flush_on(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  } catch (const spdlog::spdlog_ex& e) {
    spdlog::error("Logdatei kann nicht geöffnet werden: {}", e.what());
    return false;
  }
  Log(QString());
  Log(QStringLiteral("Programmstart ") + QString(51, QLatin1Char('-')));
  return true;
}

// The text is an argument and not the format string, so braces in it are printed as they stand.
void Log(const QString& text) { spdlog::info("{}", text.toStdString()); }

void Log_Leeren() { spdlog::default_logger()->flush(); }
