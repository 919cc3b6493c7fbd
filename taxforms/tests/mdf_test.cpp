// The form program's field codes installed into the shipped dictionary from field-definition files
// written as the printed forms give their sheets (mdfkezi.h, typed from the forms' row tables; every
// code in the files is made up for the tests), and the import files the forms then write: every
// field that has a printed row gets the code of the line at its place, none gets another row's
// code, the boxes without a row are listed for pairing, and the exports carry each value under the
// code of its printed box.
#include <gtest/gtest.h>

#include <iconv.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "fixture.h"
#include "platform/core/tests/turns.h"
#include "mdfkezi.h"
#include "platform/table/structure.h"
#include "shell/mdfbetolt_view.h"
#include "shell/mdftelepit.h"
#include "shell/prompter.h"
#include "shell/tests/widgettest.h"
#include "taxforms/bev08export.h"
#include "taxforms/bev1408.h"
#include "taxforms/export.h"
#include "taxforms/mdfurlapok.h"
#include "taxforms/urlaprekord.h"

using namespace vexo;
using namespace vexo::taxforms;
using namespace vexo::taxforms::test;

namespace {

std::string latin2(const std::string& utf8) {
    iconv_t cd = ::iconv_open("ISO-8859-2", "UTF-8");
    std::string out(utf8.size() + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t il = utf8.size(), ol = out.size();
    char* o = out.data();
    ::iconv(cd, &in, &il, &o, &ol);
    ::iconv_close(cd);
    out.resize(out.size() - ol);
    return out;
}

// A field-definition file written from a form's printed rows: a line per box at its sheet, row and
// column, and a line with no row per identification box. The codes each field must get.
struct KeziFajl {
    std::string bajtok;
    std::map<std::string, std::string> kod;       // field -> its box's code ("61234[1]" on a repeating sheet)
    std::map<std::string, std::string> fej_sora;  // identification box -> the line's EAzon
    int sorral = 0;                               // lines that name a printed row
};
enum class LapNev { Nyomtatott, Oldalszam };

KeziFajl kezi_fajl(const KeziUrlap& u, int elso, LapNev lapnev = LapNev::Nyomtatott) {
    KeziFajl k;
    std::string s = std::string(shell::kMdfFejlec) + "\r\n";
    int n = 0;
    auto lap_of = [&](const std::string& lap) {
        if (lapnev == LapNev::Oldalszam)
            if (auto it = u.oldal.find(lap); it != u.oldal.end()) return it->second;
        return lap;
    };
    for (const KeziSor& r : u.sorok) {
        std::istringstream in(r.dobozok);
        for (std::string d; in >> d;) {
            const size_t eq = d.find('=');
            std::string oszlop = d.substr(0, eq);
            const std::string mezo = d.substr(eq + 1);
            if (oszlop.empty()) oszlop = "a";                                   // the row's only box
            else if (oszlop[0] == '#') oszlop = std::string(1, char('a' + std::stoi(oszlop.substr(1)) - 1));
            const bool ism = u.ismetlodo.count(r.lap) > 0;
            const std::string kod = std::to_string(elso + n++);
            s += std::string(u.kod) + "," + kod + ",,N,15," + lap_of(r.lap) + "," + r.sor + "," + oszlop + "," +
                 (ism ? "T" : "F") + ",E" + kod + "\r\n";
            k.kod[mezo] = kod + (ism ? "[1]" : "");
            ++k.sorral;
        }
    }
    for (auto [lap, mezo] : u.fejlec) {
        const std::string kod = std::to_string(elso + n++);
        s += std::string(u.kod) + "," + kod + ",,S,40," + lap_of(lap) + ",,," + (u.ismetlodo.count(lap) ? "T" : "F") + ",H" +
             kod + "\r\n";
        k.fej_sora[mezo] = "H" + kod;
    }
    k.bajtok = latin2(s);
    return k;
}

struct Mdf : ::testing::Test {
    Mappa d{"adat"};
    void SetUp() override {
        d.szallitott_bevstr();
        mdf_bejegyez_bevstr();
    }
    std::vector<Mezo> sorok(const char* tipus) {
        auto c = bevstr_megnyit(d.dir);
        EXPECT_TRUE(c.ok());
        auto m = mezok(*c, tipus, Egyezes::Elotag);
        EXPECT_TRUE(m.ok());
        return *m;
    }
    // After an install: fields given a code other than their box's, and the share of the lines with
    // a row that found their field.
    struct Merleg {
        int rossz = 0, talalt = 0, sorral = 0;
        std::vector<std::string> hibak;
    };
    Merleg merleg(const char* tipus, const KeziFajl& k) {
        Merleg m;
        m.sorral = k.sorral;
        std::set<std::string> nevek;
        for (const Mezo& x : sorok(tipus)) {
            nevek.insert(x.field_name);
            auto it = k.kod.find(x.field_name);
            if (it != k.kod.end() && x.abev == it->second) {
                ++m.talalt;
            } else if (!x.abev.empty()) {
                ++m.rossz;
                m.hibak.push_back(x.field_name + " " + x.abev + " (" + (it == k.kod.end() ? "no box" : it->second) + ")");
            } else if (it != k.kod.end()) {
                m.hibak.push_back(x.field_name + " none (" + it->second + ")");
            }
        }
        for (auto& [f, kod] : k.kod)
            if (!nevek.count(f)) m.hibak.push_back(f + " is not a field of the dictionary");
        return m;
    }
};

void kiir(const char* nev, const Mdf::Merleg& m) {
    std::cout << nev << ": " << m.rossz << " fields with another row's code; " << m.talalt << " of " << m.sorral
              << " lines with a row found their field (" << (m.sorral ? 100 * m.talalt / m.sorral : 0) << " %)\n";
}

}  // namespace

// The four forms the printed rows tell most about, each written by its printed sheet names and by
// its pages: every box gets its own code, no field another row's.
TEST_F(Mdf, EveryBoxGetsTheCodeOfItsPrintedPlace) {
    struct Eset {
        KeziUrlap u;
        const char* tipus;
        int elso;
    };
    std::vector<Eset> esetek = {{kezi_1408m(), "1408M", 61000},
                                {kezi_21m30(), "M30/2004", 71000},
                                {kezi_2005k30(), "2005K30", 81000},
                                {kezi_2004k30(), "2004K30", 85000},
                                {kezi_2005k32(), "2005K32", 91000},
                                {kezi_1008m_10_02(), "1008M", 95000}};
    for (Eset& e : esetek)
        for (LapNev ln : {LapNev::Nyomtatott, LapNev::Oldalszam}) {
            SCOPED_TRACE(std::string(e.tipus) + (ln == LapNev::Oldalszam ? " by page" : " by sheet"));
            const KeziFajl k = kezi_fajl(e.u, e.elso + (ln == LapNev::Oldalszam ? 500 : 0), ln);
            auto r = shell::mdf_betolt(d.dir, k.bajtok);
            ASSERT_TRUE(r.ok()) << r.error().message;
            const Merleg m = merleg(e.tipus, k);
            if (ln == LapNev::Nyomtatott) kiir(e.tipus, m);
            EXPECT_EQ(m.rossz, 0);
            EXPECT_EQ(m.talalt, m.sorral);
            for (const std::string& h : m.hibak) ADD_FAILURE() << h;
            EXPECT_GE(m.talalt * 100, m.sorral * 85);
        }
}

// The places the files found wrong, one by one.
TEST_F(Mdf, RowsWhoseFieldsCarryAnotherNumber) {
    for (const KeziUrlap& u : {kezi_2005k30(), kezi_21m30(), kezi_1408m()})
        ASSERT_TRUE(shell::mdf_betolt(d.dir, kezi_fajl(u, 40000).bajtok).ok());
    std::map<std::string, std::string> abev;
    for (const char* t : {"2005K30", "M30/2004", "1408M"})
        for (const Mezo& m : sorok(t)) abev[t + std::string("/") + m.field_name] = m.abev;
    // The codes of a file are its lines' order; find the line of a place in the hand table instead.
    auto kod = [&](const KeziUrlap& u, const std::string& mezo) { return kezi_fajl(u, 40000).kod.at(mezo); };
    EXPECT_EQ(abev["2005K30/f025b"], kod(kezi_2005k30(), "f025b"));  // printed on row 24
    EXPECT_NE(abev["2005K30/f025b"], kod(kezi_2005k30(), "f026b"));
    EXPECT_EQ(abev["M30/2004/f011b"], kod(kezi_21m30(), "f011b"));   // row 7
    EXPECT_EQ(abev["M30/2004/f016b"], kod(kezi_21m30(), "f016b"));   // row 18
    EXPECT_EQ(abev["M30/2004/f148a"], kod(kezi_21m30(), "f148a"));   // row 165
    EXPECT_EQ(abev["1408M/f0368da"], kod(kezi_1408m(), "f0368da"));  // row 362, column d
    EXPECT_EQ(abev["1408M/f0459a"], kod(kezi_1408m(), "f0459a"));    // row 455, the first box
    // The boxes of no row stay without a code until the user pairs them.
    EXPECT_EQ(abev["1408M/f14334"], "");
    EXPECT_EQ(abev["M30/2004/fmnev"], "");
    EXPECT_EQ(abev["M30/2004/f020b"], "");  // the form prints row 610 twice: the user pairs both
    EXPECT_EQ(abev["M30/2004/f121b"], "");
}

// The report lists what stays: the identification boxes with their captions, and their lines.
TEST_F(Mdf, TheReportListsTheBoxesWithoutARowWithTheirCaptions) {
    shell::MdfBetoltes b(d.dir);
    ASSERT_TRUE(b.bajtok(kezi_fajl(kezi_1408m(), 61000).bajtok).ok());
    const std::string j = shell::mdf_jelentes(b.egyeztetes());
    EXPECT_NE(j.find("nincs sora: 1408M f14334 (1408M, nincs sora) – TAJ száma"), std::string::npos) << j;
    EXPECT_NE(j.find("nincs mezője: "), std::string::npos) << j;
}

TEST_F(Mdf, TheOneShippedCodeIsWhatItsLineInstalls) {
    // 0908M3 f0929c, row 929 column c of sheet 0908-13-04 (page 15), a repeatable sheet.
    auto u = mdf_urlapok_bevstr(d.dir);
    ASSERT_TRUE(u.ok()) << u.error().message;
    const std::string fajl = latin2(std::string(shell::kMdfFejlec) + "\r\n0908M,17907,,N,15,0908-13-04,929,c,T,E1\r\n");
    auto f = shell::mdf_olvas(fajl);
    ASSERT_TRUE(f.ok());
    auto e = shell::mdf_egyeztet(*f, *u);
    ASSERT_TRUE(e.ok()) << e.error().message;
    ASSERT_EQ(e->urlapok.size(), 1u);
    ASSERT_EQ(e->urlapok[0].egyezo.size(), 1u);
    EXPECT_EQ(e->urlapok[0].urlap->celok[e->urlapok[0].egyezo[0].cel].kulcs, "0908M3/f0929c");
    // The file names one field: the form is the file's whole, so nothing else keeps a code, and the
    // shipped one stays.
    EXPECT_EQ(e->urlapok[0].valtozasok.size(), 0u);
}

// Every field of a dictionary type that the installer offers has a row in the table of places:
// what the table lacks would be a field without a place that no one reviewed.
TEST_F(Mdf, TheTableOfPlacesNamesEveryFieldOfTheFormsItServes) {
    auto u = mdf_urlapok_bevstr(d.dir);
    ASSERT_TRUE(u.ok()) << u.error().message;
    int osszes = 0, soros = 0;
    for (const shell::MdfUrlap& x : *u)
        for (const shell::MdfCel& c : x.celok) {
            ++osszes;
            EXPECT_EQ(c.leiras.find("a helye nem ismert"), std::string::npos) << c.leiras;
            if (!c.sor.empty()) ++soros;
        }
    EXPECT_GT(osszes, 3500);
    EXPECT_GT(soros, 3000);
}

// The exports after an install from the hand files: each value under the code of its printed box.
TEST_F(Mdf, ExportsCarryEachValueUnderTheCodeOfItsBox) {
    const Ev08& ev = ev1408();
    EXPECT_FALSE(azonosito_nelkuli_lapok(ev, sorok("1408M")).empty());  // shipped without codes
    const KeziFajl k = kezi_fajl(kezi_1408m(), 61000);
    ASSERT_TRUE(shell::mdf_betolt(d.dir, k.bajtok).ok());
    const std::vector<Mezo> mezok = sorok("1408M");
    Mezok08 ert;
    std::map<std::string, std::string> vart;  // code -> value
    int i = 0;
    for (const Mezo& x : mezok) {
        if (!x.szam() || !k.kod.count(x.field_name)) continue;
        const int v = 1000 * ++i;
        ert.set(x.field_name, Decimal(v));
        vart[k.kod.at(x.field_name)] = std::to_string(v);
    }
    ert.set("f004a", "8123456789");
    Egyedi08 a{"Alfa Kft.", "Kovács Éva", "8123456789", 3};
    const shell::ImpFajl f = egyedi08(ev, mezok, ert, a);
    const std::string szoveg = f.szovegkent();
    int megvan = 0;
    for (auto& [kod, v] : vart) {
        const bool van = szoveg.find("\n" + kod + "=" + v + "\n") != std::string::npos ||
                         szoveg.find("\r\n" + kod + "=" + v + "\r\n") != std::string::npos;
        EXPECT_TRUE(van) << kod << "=" << v;
        megvan += van;
    }
    EXPECT_EQ(megvan, int(vart.size()));
    EXPECT_GT(vart.size(), 150u);
    golden(f, "mdf_1408m_egyedi.imp");
    // The month's batch: the repeating sheets' codes carry the sheet's number ([1]).
    std::vector<Rekord08> rek = {Rekord08{1, ert}, Rekord08{2, ert}};
    std::vector<std::string> kihagyott, hibas;
    auto sz = szemelyek08(rek, kihagyott);
    ASSERT_EQ(sz.size(), 1u);
    const shell::ImpFajl kf = szemely08(ev, mezok, sz[0], "Alfa Kft.", 3, hibas);
    const std::string ks = kf.szovegkent();
    EXPECT_NE(ks.find("\r\n" + k.kod.at("f0543ba") + "="), std::string::npos);  // "<code>[1]" of sheet 1408-08
    golden(kf, "mdf_1408m_koteg.imp");

    // 21M30 and 2005K30 from their records.
    for (auto [kezi, tipus, kod, gold] : {std::tuple{kezi_21m30(), "M30/2004", "21M30", "mdf_21m30.imp"},
                                          {kezi_2005k30(), "2005K30", "2005K30", "mdf_2005k30.imp"}}) {
        SCOPED_TRACE(kod);
        const KeziFajl kk = kezi_fajl(kezi, 71000);
        ASSERT_TRUE(shell::mdf_betolt(d.dir, kk.bajtok).ok());
        const std::vector<Mezo> m = sorok(tipus);
        auto cols = oszlopok(m);
        ASSERT_TRUE(cols.ok());
        {
            auto t = table::create_table(d.path(std::string("r") + kod + ".dbf"), *cols);
            ASSERT_TRUE(t.ok()) << t.error().message;
        }
        auto c = d.open(std::string("r") + kod + ".dbf");
        table::FieldValues v;
        std::map<std::string, std::string> vv;
        int n = 0;
        for (const Mezo& x : m)
            if (x.szam() && kk.kod.count(x.field_name)) {
                ++n;
                const int e = x.field_len - x.field_dec > 4 ? 100 * n : n % 9 + 1;
                v.emplace_back(x.field_name, Value(Decimal(e)));
                vv[kk.kod.at(x.field_name)] = std::to_string(e);
            }
        ASSERT_TRUE(c.append(v).ok());
        shell::ImpFajl imp(kod, 300);
        ASSERT_TRUE(egylapos(imp, m, c, Nulla::Ures).ok());
        const std::string sz = imp.szovegkent();
        for (auto& [code, val] : vv) EXPECT_NE(sz.find(code + "=" + val), std::string::npos) << code << "=" << val;
        golden(imp, gold);
    }
}

// One process installs two files by turns while another reads the 1408M rows as the exports do:
// every read sees the codes of one file, never some of each.
TEST_F(Mdf, ASecondUserExportingSeesOldOrNewNeverAMix) {
    const std::string a = kezi_fajl(kezi_1408m(), 60001).bajtok, b = kezi_fajl(kezi_1408m(), 160001).bajtok;
    ASSERT_TRUE(shell::mdf_betolt(d.dir, a).ok());
    // The installer installs until it has installed three times and the reader has read five
    // times, each install after a read of the one before: turns counted, no window of the clock.
    enum { kOlvaso, kTelepito };
    vexo::test::Turns t;
    pid_t pid = ::fork();
    if (pid == 0) {
        int n = 0;
        while (n < 3 || t.count(kOlvaso) < 5) {
            const long seen = t.count(kOlvaso);
            auto r = shell::mdf_betolt(d.dir, n % 2 ? a : b);
            if (r.ok()) {
                ++n;
            } else if (r.error().kind != ErrorKind::Locked) {
                std::fprintf(stderr, "%s\n", r.error().message.c_str());
                t.finish(kTelepito);
                ::_exit(2);
            }
            t.took(kTelepito);
            t.wait_for(kOlvaso, seen);
        }
        t.finish(kTelepito);
        ::_exit(0);
    }
    int olvasas = 0, regi = 0, uj = 0;
    while (!t.finished(kTelepito)) {
        auto c = bevstr_megnyit(d.dir);
        if (!c.ok()) {
            ADD_FAILURE() << c.error().message;
            break;
        }
        auto x = mezok(*c, "1408M", Egyezes::Elotag);
        if (!x.ok()) continue;  // the lock not had in time: the export says so and is tried again
        int kicsi = 0, nagy = 0;
        for (const Mezo& r : *x) {
            if (r.abev.empty()) continue;
            (std::stol(r.abev) < 160001 ? kicsi : nagy)++;
        }
        if (kicsi && nagy) {
            ADD_FAILURE() << kicsi << " old and " << nagy << " new codes in one read";
            break;
        }
        (kicsi ? regi : uj)++;
        ++olvasas;
        t.took(kOlvaso);
    }
    if (::testing::Test::HasFailure()) ::kill(pid, SIGKILL);
    int st = 0;
    ::waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_GT(olvasas, 5);
    EXPECT_GT(regi + uj, 0);
}

// The identification boxes of 1408M installed by pairing in the window: the social-security number
// and the payer's tax number paired with their lines by keyboard, then "Betöltés"; the main
// sheet's export is then no longer refused for want of codes.
TEST_F(Mdf, TheIdentificationBoxesArePairedInTheWindow) {
    shell::testing::app();
    shell::ScriptedPrompter p;
    shell::mdfbetolt w(d.dir, p);
    shell::testing::show_active(w);
    const KeziFajl k = kezi_fajl(kezi_1408m(), 61000);
    std::ofstream(d.dir / "mdf.csv", std::ios::binary) << k.bajtok;
    w.fajl_valasztva(d.dir / "mdf.csv");
    QTableWidget* t = w.parositando();
    auto sora = [&](const std::string& kulcs) {
        for (int i = 0; i < t->rowCount(); ++i)
            if (t->item(i, 1)->text().toStdString().rfind(kulcs + " ", 0) == 0) return i;
        return -1;
    };
    for (const char* mezo : {"f14334", "f001a"}) {
        SCOPED_TRACE(mezo);
        const int i = sora(std::string("1408M/") + mezo);
        ASSERT_GE(i, 0);
        shell::testing::show_active(w);  // back from the picker
        t->setFocus();
        t->setCurrentCell(i, 0);
        const QString eazon = QString::fromStdString(k.fej_sora.at(mezo));
        bool latta = false;
        shell::testing::on_modal([&](QWidget* dlg) {
            latta = true;
            auto* sorok = shell::testing::child<QTableWidget>(dlg, "sorok");
            ASSERT_NE(sorok, nullptr);
            for (int r = 0; r < sorok->rowCount(); ++r)
                if (sorok->item(r, 6)->text() == eazon) sorok->setCurrentCell(r, 0);
            QTest::keyClick(sorok, Qt::Key_Return);
        });
        QTest::keyClick(t, Qt::Key_Return);
        EXPECT_TRUE(latta);
    }
    EXPECT_NE(w.jelentes()->toPlainText().toStdString().find("(ebből 2 párosítva)"), std::string::npos)
        << w.jelentes()->toPlainText().toStdString().substr(0, 600);
    ASSERT_TRUE(w.betolt_gomb()->isEnabled());
    w.betolt_gomb()->click();
    std::map<std::string, std::string> abev;
    for (const Mezo& m : sorok("1408M")) abev[m.field_name] = m.abev;
    EXPECT_EQ(abev["f14334"], k.fej_sora.at("f14334").substr(1));  // its line's code (the EAzon is "H" + code)
    EXPECT_EQ(abev["f001a"], k.fej_sora.at("f001a").substr(1));
    EXPECT_EQ(abev["f0368da"], k.kod.at("f0368da"));
    const std::vector<std::string> nincs = azonosito_nelkuli_lapok(ev1408(), sorok("1408M"));
    EXPECT_EQ(std::find(nincs.begin(), nincs.end(), "1408M"), nincs.end());
}
