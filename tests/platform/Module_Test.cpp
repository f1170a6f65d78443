/*
 * Resolves symbols by module and symbol name through Modulfunktion and checks what comes back and
 * what is logged when the module or the symbol is absent. The capture is opened before the calls,
 * so the expectations on its lines cover exactly those calls.
 */
#include <gtest/gtest.h>

#include "platform/Module.h"
#include "support/Log_Mitschnitt.h"

namespace {

TEST(Modulfunktion, FindetDasSymbolEinesModulsDesBaus) {
  // Every module of the build is found through the folder the tests name.
  struct Fall {
    const char* modul;
    const char* symbol;
  };
  for (const Fall& f : {Fall{"zendrabel_sound", "zendrabel_soundspieler_erzeugen"},
                        Fall{"zendrabel_diagramm", "zendrabel_kastenverlauf_erzeugen"},
                        Fall{"zendrabel_bildskalierung", "zendrabel_bild_skalieren"},
                        Fall{"zendrabel_signatur", "zendrabel_signatur_pruefen"},
                        Fall{"zendrabel_zip", "zendrabel_zip_packer_erzeugen"},
                        Fall{"zendrabel_entpacken", "zendrabel_archiv_entpacken"}}) {
    SCOPED_TRACE(f.modul);
    // Opened anew for each module, so a logged line belongs to the module named in the trace.
    Log_Mitschnitt log;
    EXPECT_NE(Modulfunktion(f.modul, f.symbol), nullptr);
    EXPECT_TRUE(log.Zeilen().isEmpty()) << log.Zeilen().join('\n').toStdString();
  }
}

TEST(Modulfunktion, FehlendesModulWirdEinmalVersuchtUndProtokolliert) {
  Log_Mitschnitt log;
  EXPECT_EQ(Modulfunktion("zendrabel_gibt_es_nicht", "etwas"), nullptr);
  // The second call must return null again but add no line. The name has to be one not requested
  // earlier in the process, or the single line would already be spent.
  EXPECT_EQ(Modulfunktion("zendrabel_gibt_es_nicht", "etwas"), nullptr);
  const QStringList zeilen = log.Zeilen(QStringLiteral("Modul laden - Fehler: zendrabel_gibt_es_nicht.so"));
  EXPECT_EQ(zeilen.size(), 1) << log.Zeilen().join('\n').toStdString();
}

TEST(Modulfunktion, FehlendesSymbolGibtNichtsUndWirdProtokolliert) {
  Log_Mitschnitt log;
  EXPECT_EQ(Modulfunktion("zendrabel_diagramm", "zendrabel_gibt_es_nicht"), nullptr);
  // This module does load, so the message names the symbol first and then the module, without the
  // .so ending.
  EXPECT_EQ(
      log.Zeilen(QStringLiteral("Modul laden - Fehler: zendrabel_gibt_es_nicht fehlt in zendrabel_diagramm")).size(),
      1);
}

}  // namespace
