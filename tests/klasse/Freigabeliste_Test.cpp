#include <gtest/gtest.h>

#include "klasse/kern/Freigabe.h"
#include "klasse/kern/Freigabeliste.h"

namespace {

const QString Ordnerpfad = QStringLiteral("/dav/Klasse 7b/");

QByteArray Antwort(const char* href, const char* eigenschaften = "<D:resourcetype/>") {
  return QByteArray("<D:response><D:href>") + href + "</D:href><D:propstat><D:prop>" + eigenschaften +
         "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>";
}

QByteArray Liste(const QByteArray& antworten) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<D:multistatus xmlns:D=\"DAV:\">" +
         Antwort("/dav/Klasse%207b/", "<D:resourcetype><D:collection/></D:resourcetype>") + antworten +
         "</D:multistatus>";
}

struct Listenfall {
  const char* name;
  QByteArray antwort;
  QStringList dateien;           // names as listed
  std::vector<qint64> groessen;  // -1: none given
  QStringList abgelehnt = {};    // Archiv of the problems
  bool fehler = false;
};

TEST(Mehrfachstatus_Lesen, NimmtNurEinfacheDateinamenDesOrdners) {
  const QString umlaut = QStringLiteral("Tagebuch_Jörg.Müller_000003_set 1_2024-12-11_140309.zip");
  const Listenfall faelle[] = {
      {"DateienMitGroesseOhneOrdner",
       Liste(Antwort("/dav/Klasse%207b/a.zip", "<D:getcontentlength>6</D:getcontentlength><D:resourcetype/>") +
             Antwort("/dav/Klasse%207b/unter/", "<D:resourcetype><D:collection/></D:resourcetype>") +
             Antwort("/dav/Klasse%207b/b.zip")),
       {"a.zip", "b.zip"},
       {6, -1}},
      // percent-encoded as nginx does, umlauts in UTF-8, a literal "%"
      {"Prozentkodiert",
       Liste(Antwort("/dav/Klasse%207b/Tagebuch_J%C3%B6rg.M%C3%BCller_000003_set%201_2024-12-11_140309.zip") +
             Antwort("/dav/Klasse%207b/100%25.zip")),
       {umlaut, "100%.zip"},
       {-1, -1}},
      // another prefix, the default namespace, whole addresses, the size in a 404 propstat
      {"AndereSchreibweisenDesNamensraums",
       "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" xmlns:oc=\"http://owncloud.org/ns\">"
       "<d:response><d:href>https://schule.example/dav/Klasse%207b/</d:href><d:propstat><d:prop>"
       "<d:resourcetype><d:collection/></d:resourcetype></d:prop><d:status>HTTP/1.1 200 OK</d:status>"
       "</d:propstat></d:response>"
       "<response xmlns=\"DAV:\"><href>https://schule.example/dav/Klasse%207b/x.zip</href>"
       "<propstat><prop><resourcetype/><getcontentlength>42</getcontentlength></prop>"
       "<status>HTTP/1.1 200 OK</status></propstat>"
       "</response>"
       "<d:response><d:href>/dav/Klasse%207b/y.zip</d:href>"
       "<d:propstat><d:prop><d:resourcetype/></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
       "<d:propstat><d:prop><d:getcontentlength/></d:prop><d:status>HTTP/1.1 404 Not Found</d:status></d:propstat>"
       "</d:response>"
       // a collection marked in another namespace is no folder, elements of
       // another namespace are no response
       "<oc:response><d:href>/dav/Klasse%207b/fremd.zip</d:href></oc:response>"
       "</d:multistatus>",
       {"x.zip", "y.zip"},
       {42, -1}},
      {"OrdnerOhneSchraegstrichUndOhneTyp",
       "<multistatus xmlns=\"DAV:\"><response><href>/dav/Klasse%207b</href></response>"
       "<response><href>/dav/Klasse%207b/z.zip</href></response></multistatus>",
       {"z.zip"},
       {-1}},
      {"DoppeltGenanntEinmal",
       Liste(Antwort("/dav/Klasse%207b/a.zip") + Antwort("/dav/Klasse%207b/a.zip")),
       {"a.zip"},
       {-1}},
      {"EintragMitStatus404FehltAuf",
       Liste("<D:response><D:href>/dav/Klasse%207b/weg.zip</D:href><D:status>HTTP/1.1 404 Not Found</D:status>"
             "</D:response>"),
       {},
       {}},
      {"Pfadtricks",
       Liste(Antwort("/dav/Klasse%207b/..%2F..%2Fetc%2Fpasswd") + Antwort("/dav/Klasse%207b/%2E%2E") +
             Antwort("/dav/Klasse%207b/../../geheim.zip") + Antwort("/dav/anderer/Tagebuch.zip") +
             Antwort("/dav/Klasse%207b/unter/tief.zip") + Antwort("/dav/Klasse%207b/a%5Cb.zip") +
             Antwort("/dav/Klasse%207b/zeile%0A.zip") + Antwort("/dav/Klasse%207b/gut.zip")),
       {"gut.zip"},
       {-1},
       {"/dav/Klasse 7b/../../etc/passwd", "/dav/Klasse 7b/..", "/dav/Klasse 7b/../../geheim.zip",
        "/dav/anderer/Tagebuch.zip", "/dav/Klasse 7b/unter/tief.zip", "/dav/Klasse 7b/a\\b.zip",
        "/dav/Klasse 7b/zeile\n.zip"}},
      {"KeinXml", "<html><body>Anmeldung</body></html", {}, {}, {}, true},
      {"KeinMultistatus", "<?xml version=\"1.0\"?><html><body/></html>", {}, {}, {}, true},
      {"Abgeschnitten", Liste(Antwort("/dav/Klasse%207b/a.zip")).chopped(20), {}, {}, {}, true},
  };
  for (const Listenfall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Freigabeliste liste = Mehrfachstatus_Lesen(f.antwort, Ordnerpfad);
    EXPECT_EQ(!liste.Fehler.isEmpty(), f.fehler) << liste.Fehler.toStdString();
    QStringList namen;
    std::vector<qint64> groessen;
    for (const Freigabedatei& d : liste.Dateien) {
      namen << d.Name;
      groessen.push_back(d.Groesse.value_or(-1));
    }
    EXPECT_EQ(namen, f.dateien);
    EXPECT_EQ(groessen, f.groessen);
    QStringList abgelehnt;
    for (const Archivproblem& p : liste.Probleme) abgelehnt << p.Archiv;
    EXPECT_EQ(abgelehnt, f.abgelehnt);
  }
}

TEST(Freigabeadresse, SetztBasisUndPfadZusammen) {
  struct Fall {
    const char* basis;
    const char* pfad;
    const char* adresse;
  };
  const Fall faelle[] = {
      {"https://cloud.schule.example/remote.php/dav/files/lehrer", "Tagebücher/Klasse 7b",
       "https://cloud.schule.example/remote.php/dav/files/lehrer/Tageb%C3%BCcher/Klasse%207b/"},
      {" https://cloud.schule.example/dav/ ", "/7b/", "https://cloud.schule.example/dav/7b/"},
      {"https://cloud.schule.example/dav", "", "https://cloud.schule.example/dav/"},
      {"https://cloud.schule.example", "a#b?c", "https://cloud.schule.example/a%23b%3Fc/"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.basis);
    EXPECT_EQ(Freigabeadresse(QString::fromUtf8(f.basis), QString::fromUtf8(f.pfad)).toString(QUrl::FullyEncoded),
              QString::fromUtf8(f.adresse));
  }
}

TEST(Cacheordner, EinerJeOrdnerUndBenutzerUnterDerWurzel) {
  const QString wurzel = QStringLiteral("/tmp/cache-wurzel");
  const Freigabe a{QUrl(QStringLiteral("https://schule.example/dav/7b")), QStringLiteral("lehrer")};
  const QString ordner = Cacheordner(a, wurzel);
  EXPECT_TRUE(ordner.startsWith(wurzel + QStringLiteral("/Freigaben/"))) << ordner.toStdString();
  // The same folder, however it is written.
  EXPECT_EQ(Cacheordner({QUrl(QStringLiteral("https://schule.example/dav/7b/")), a.Benutzer}, wurzel), ordner);
  EXPECT_EQ(Cacheordner({QUrl(QStringLiteral("https://jemand:geheim@schule.example/dav/7b")), a.Benutzer}, wurzel),
            ordner);
  EXPECT_NE(Cacheordner({a.Adresse, QStringLiteral("lehrerin")}, wurzel), ordner);
  EXPECT_NE(Cacheordner({QUrl(QStringLiteral("https://schule.example/dav/7c")), a.Benutzer}, wurzel), ordner);
}

}  // namespace
