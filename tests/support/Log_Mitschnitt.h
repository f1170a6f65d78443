#pragma once
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <sstream>

// Catches the messages of the log while it lives (the tests otherwise keep
// the log quiet) and puts the previous logger back afterwards.
class Log_Mitschnitt {
public:
  Log_Mitschnitt() : vorher_(spdlog::default_logger()) {
    auto senke = std::make_shared<spdlog::sinks::ostream_sink_mt>(text_);
    auto logger = std::make_shared<spdlog::logger>("mitschnitt", senke);
    logger->set_pattern("%v");
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  ~Log_Mitschnitt() { spdlog::set_default_logger(vorher_); }
  Log_Mitschnitt(const Log_Mitschnitt&) = delete;
  Log_Mitschnitt& operator=(const Log_Mitschnitt&) = delete;

  // The messages that begin with anfang, in their order.
  QStringList Zeilen(const QString& anfang = {}) const {
    QStringList zeilen;
    for (const QString& zeile : QString::fromStdString(text_.str()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      if (zeile.startsWith(anfang)) zeilen << zeile;
    return zeilen;
  }

private:
  std::shared_ptr<spdlog::logger> vorher_;
  std::ostringstream text_;
};
