#include <gtest/gtest.h>

#include "help/kern/Versionstext.h"

namespace {

struct Versionsfall {
  const char* datei;
  bool update;
};

class Versionstext_Test : public ::testing::TestWithParam<Versionsfall> {};

TEST_P(Versionstext_Test, Vergleicht_Den_Bereinigten_Text_Mit_Der_Laufenden_Version) {
  const Versionsfall& fall = GetParam();
  EXPECT_EQ(Update_Noetig(Versionstext_Lesen(QByteArray(fall.datei)), QStringLiteral("3.7.21")), fall.update)
      << fall.datei;
}

INSTANTIATE_TEST_SUITE_P(Faelle, Versionstext_Test,
                         ::testing::Values(Versionsfall{"3.7.21", false}, Versionsfall{"3.7.21\n", false},
                                           Versionsfall{"  3.7.21 \r\n\r\n", false}, Versionsfall{"\t3.7.21\t", false},
                                           Versionsfall{"3.7.22\n", true},
                                           // an older version is offered all the same
                                           Versionsfall{"3.7.20", true},
                                           // compared as text, not as numbers
                                           Versionsfall{"3.07.21", true}, Versionsfall{"3.7.21.0", true},
                                           Versionsfall{"3.7. 21", true}, Versionsfall{"", true}));

TEST(Versionstext, Liest_UTF8) {
  EXPECT_EQ(Versionstext_Lesen(QByteArray("3.8 \xc3\x9c"
                                          "bung\n")),
            QStringLiteral("3.8 Übung"));
}

}  // namespace
