// Every writer of a file for the authority that the program registers (shell/hatosagi.h), each
// member of each family on books of its year, run headless as its button runs it:
//  - with the client in place it writes its files, and no tax number, tax identifier,
//    social-security or telephone number of the client or of the employee stands in an import
//    file otherwise than as digits (the client's and the employee's are stored with blanks,
//    dashes and slashes);
//  - with the client deleted from vallalk.dbf by another user once its form is open, and with
//    the client missing before it opens, it writes nothing, and a member whose files carry the
//    client's data names the client.
// The books are the demo's (scripts/run) with an employee and his payroll months in every year a
// member runs on; the form program's field codes are installed into every field that takes one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/tests/bejaras.h"
#include "app/tests/forras.h"
#include "app/urlapok.h"
#include "cashbook/tetel.h"
#include "platform/core/codepage.h"
#include "platform/core/whole.h"
#include "platform/table/cursor.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "platform/years/evtabla.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/hatosagi.h"
#include "shell/mdftelepit.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/startup.h"
#include "shell/tests/widgettest.h"
#include "shell/ugyfval.h"
#include "vat/afabevkeret.h"

using namespace vexo;
namespace fs = std::filesystem;

namespace {

constexpr const char* kUgyfel = "DEMO";
constexpr const char* kPenztar = "1001";  // a private pension fund of the register
constexpr const char* kHiany = "Az ügyfél (DEMO) nem található az ügyfelek között.";

// The identifiers as stored, and their digits: the form program's import files take the digits.
struct Azonosito {
    const char* tarolt;
    const char* szamjegyek;
};
// (A tax identifier and a social-security number fill their fields with digits; their fields
// hold no other character beside them.)
const Azonosito kAzonositok[] = {
    {"12345676-2-41", "12345676241"},   // the client's tax number
    {"HU12345676", "12345676"},         // the client's community tax number
    {"06-30/123-4567", "06301234567"},  // the employee's telephone
    {"06-1/234-5678", "0612345678"},    // the client's telephone
};

// Every save answered with a file of the offered name in the export folder, every folder with the
// folder itself; each question counted.
class Kimenet : public shell::FileDialog {
public:
    explicit Kimenet(fs::path hova) : hova_(std::move(hova)) { fs::create_directories(hova_); }
    std::optional<std::string> save(std::string_view, std::string_view nev, std::string_view ext) override {
        ++kerdesek;
        std::string n(nev);
        if (n.empty()) n = "export";
        if (!ext.empty() && !n.ends_with("." + std::string(ext))) n += "." + std::string(ext);
        return (hova_ / n).string();
    }
    std::optional<std::string> folder(std::string_view, std::string_view) override {
        ++kerdesek;
        return hova_.string();
    }
    int kerdesek = 0;

private:
    fs::path hova_;
};

// Every question answered with its default button, but a floppy's (the file sets go to the export
// folder) and a warning's that asks whether to go on, every message kept.
class Csendes : public shell::Prompter {
public:
    std::vector<std::string> szovegek;
    void message(shell::Ikon, std::string_view cim, std::string_view szoveg) override {
        szovegek.push_back(std::string(cim) + ": " + std::string(szoveg));
    }
    bool question(shell::Ikon, std::string_view cim, std::string_view szoveg, bool igen) override {
        szovegek.push_back(std::string(cim) + ": " + std::string(szoveg));
        // A warning that lets the user go on: the walk goes on, as a user who knows it would.
        if (szoveg.ends_with("Folytassuk?")) return true;
        return igen;
    }
    int choose(std::string_view, const std::vector<std::string>&, int cancel) override { return cancel; }
    int ask(shell::Ikon, std::string_view cim, std::string_view szoveg, const std::vector<std::string>& gombok, int alap,
            int megse) override {
        szovegek.push_back(std::string(cim) + ": " + std::string(szoveg));
        if (szoveg.find("floppy") != std::string_view::npos) return gombok.size() > 2 ? 1 : megse;
        return alap;
    }
    bool mondta(std::string_view s) const {
        return std::any_of(szovegek.begin(), szovegek.end(), [&](const std::string& x) { return x.find(s) != std::string::npos; });
    }
};

std::vector<fs::path> fajlok(const fs::path& hol) {
    std::vector<fs::path> v;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(hol, ec))
        if (e.is_regular_file()) v.push_back(e.path());
    std::sort(v.begin(), v.end());
    return v;
}

std::string tartalom(const fs::path& p) {
    const std::string b = app_tests::read_all(p);
    auto u = to_utf8(b, CodePage::Cp1250);
    return u ? *u : b;
}

// The data lines of an import file whose value is an identifier written otherwise than as digits.
std::vector<std::string> nem_szamjegyek(const std::string& szoveg) {
    std::vector<std::string> out;
    std::istringstream in(szoveg);
    for (std::string sor; std::getline(in, sor);) {
        if (!sor.empty() && sor.back() == '\r') sor.pop_back();
        if (sor.empty() || sor[0] == '$') continue;
        const auto eq = sor.find('=');
        if (eq == std::string::npos) continue;
        const std::string ertek = sor.substr(eq + 1);
        std::string szamok;
        for (char c : ertek)
            if (c >= '0' && c <= '9') szamok += c;
        if (szamok == ertek) continue;
        for (const Azonosito& a : kAzonositok)
            if (szamok == a.szamjegyek || ertek.find(a.tarolt) != std::string::npos) out.push_back(sor);
    }
    return out;
}

struct Konyvek {
    fs::path gyoker = fs::temp_directory_path() / ("exportok_" + std::to_string(::getpid()));  // the export folders
    shell::Globals mentett = shell::globals();
    app_tests::DemoKonyvek demo;
    fs::path dir = fs::current_path();  // the demo's data folder, which it entered
    shell::Globals& g = shell::globals();
    shell::ScriptedPrompter& csendes = demo.csendes;
    std::set<int> kesz;
    int kod = 30000;

    Konyvek() {
        EXPECT_TRUE(demo.hiba().empty()) << demo.hiba();
        // The client with every identifier and the address the returns carry.
        auto v = table::Cursor::open((dir / "vallalk.dbf").string());
        EXPECT_TRUE(v.ok());
        EXPECT_TRUE(v->locate([](const table::Record& r) { return table::trimmed_of(r, "azonosito") == kUgyfel; }).ok());
        for (const auto& [mezo, ertek] : std::vector<std::pair<const char*, const char*>>{
                 {"nev", "Próba Kereskedelmi Kft."}, {"adoszam", "12345676-2-41"}, {"adoazon", "8123456786"},
                 {"kadoszam", "HU12345676"}, {"telefon", "06-1/234-5678"}, {"kapcsolat", "Kovács Ödön"},
                 {"irsz", "1051"}, {"varos", "Budapest"}, {"cim", "Fő utca 1."}, {"cim_ktnev", "Fő"},
                 {"cim_hsz", "1"}, {"cim_ktjell", "001"}, {"tbtorzs", "123456"}, {"teaor08", "4711"},
                 {"teaor", "5211"}, {"email", "proba@example.hu"}})
            if (v->field_index(mezo) >= 0) EXPECT_TRUE(v->set(mezo, Value(std::string(ertek))).ok()) << mezo;
        // A sole trader (the same person as the employee): the start of the activity.
        if (v->field_index("vallkezd") >= 0) EXPECT_TRUE(v->set("vallkezd", Value(*Date::from_ymd(2000, 1, 3))).ok());
        // The private fund the member belongs to, in the data folder's fund register.
        {
            auto n = table::Cursor::open((dir / "nyp.dbf").string());
            EXPECT_TRUE(n.ok() && n->append({{"sorsz", Value(kPenztar)}, {"nev", Value("Próba Magánnyugdíjpénztár")}}).ok());
        }
        // The street types, and the settings of 2005 the returns of 2005 and 2006 read.
        table::CreateOptions uj;
        uj.overwrite = true;
        EXPECT_TRUE(table::create_table((dir / "ktjelleg.dbf").string(), {{"kod", 'C', 3}, {"ktjelleg", 'C', 20}}, uj).ok());
        {
            auto t = table::Cursor::open((dir / "ktjelleg.dbf").string());
            EXPECT_TRUE(t.ok() && t->append({{"kod", Value("001")}, {"ktjelleg", Value("utca")}}).ok());
        }
        if (auto b = table::Cursor::open((dir / "berbea05.dbf").string()); b.ok() && b->go_top().ok() && !b->eof())
            for (const auto& [mezo, ertek] : std::vector<std::pair<const char*, int>>{{"ehonap", 120}, {"nyj2", 8}})
                if (b->field_index(mezo) >= 0) EXPECT_TRUE(b->set(mezo, Value(Decimal(ertek))).ok()) << mezo;
        sorok();
        kodok();
    }
    ~Konyvek() {
        g = mentett;
        fs::remove_all(gyoker);
    }

    // The rows of every form whose rows come from the form program's file (the VAT returns),
    // installed by the program's installer from a file with a line at each of the form's shipped
    // places: the base in column b, the tax in c.
    void sorok() {
        auto u = shell::mdf_urlapok(dir);
        ASSERT_TRUE(u.ok()) << u.error().message;
        auto helyek = shell::mdf_helyek(dir);
        ASSERT_TRUE(helyek.ok()) << helyek.error().message;
        // ISO-8859-2 as the form program writes it.
        std::string fajl = "Nyomtatv\xE1ny,K\xF3" "d,Ad\xF3" "azon,Adatt\xEDpus,Max_hossz,Lap,Sor,Oszlop,Dinamikus,EAzon\r\n";
        bool van = false;
        for (const shell::MdfUrlap& urlap : *u) {
            if (urlap.sortabla.tablak.empty() || !urlap.sortabla.ures) continue;
            for (const shell::MdfHely& h : *helyek) {
                if (h.nyomtatvany != urlap.nev || h.sor.empty() || h.rejtett) continue;
                const char* oszlop = h.oszlop == "alap" ? "b" : h.oszlop == "ado" ? "c" : nullptr;
                if (!oszlop) continue;
                const std::string k = std::to_string(++kod);
                fajl += urlap.nev + "," + k + ",,N,15,02," + h.sor + "," + oszlop + ",F,E" + k + "\r\n";
                van = true;
            }
        }
        if (!van) return;
        auto t = shell::mdf_betolt(dir, fajl);
        ASSERT_TRUE(t.ok()) << t.error().message;
        // The rows the user names in "ÁFA bevallás sorai": a row of each generation gathers into its
        // payable total, another into its deductible one.
        std::set<const vat::AfabevEv*> generaciok;
        for (const years::Ev& e : years::tabla())
            if (const vat::AfabevEv* b = vat::afabev_ev(e.ev); b && !b->nyomtatvany.empty()) generaciok.insert(b);
        for (const vat::AfabevEv* b : generaciok) {
            auto c = table::Cursor::open((dir / b->sortabla).string());
            ASSERT_TRUE(c.ok()) << b->sortabla << ": " << c.error().message;
            const vat::AfabevZaras& z = b->zaras;
            const std::set<std::string> zaro = {z.fizetendo, z.levonhato, z.egyenleg, z.befizetendo, z.visszaigenyelheto,
                                                z.ki_nem_fizetett, z.elhatarolt, b->eva_sor, b->negalt_sor};
            std::vector<std::string> osszesitok = {z.fizetendo, z.levonhato};
            for (Status st = c->go_top(); st.ok() && !c->eof() && !osszesitok.empty(); st = c->skip()) {
                const std::string sz = table::trimmed_of(c->record(), "sorszam");
                if (zaro.count(sz) || !table::trimmed_of(c->record(), "sorbameg1").empty()) continue;
                ASSERT_TRUE(c->set("sorbameg1", Value(osszesitok.front())).ok()) << b->sortabla;
                osszesitok.erase(osszesitok.begin());
            }
        }
    }

    // The form program's codes in every field the installer serves, each its own.
    void kodok() {
        auto u = shell::mdf_urlapok(dir);
        ASSERT_TRUE(u.ok()) << u.error().message;
        std::map<std::string, table::Cursor> tablak;
        for (const shell::MdfUrlap& urlap : *u)
            for (const shell::MdfCel& c : urlap.celok) {
                if (c.tabla.empty() || c.mezo.empty() || c.recno == 0) continue;
                auto it = tablak.find(c.tabla);
                if (it == tablak.end()) {
                    auto t = table::Cursor::open((dir / c.tabla).string());
                    ASSERT_TRUE(t.ok()) << c.tabla << ": " << t.error().message;
                    it = tablak.emplace(c.tabla, std::move(*t)).first;
                }
                ASSERT_TRUE(it->second.go_to(c.recno).ok());
                const std::string k = std::to_string(++kod) + (c.jelenlegi.find('[') != std::string::npos ? "[1]" : "");
                ASSERT_TRUE(it->second.set(c.mezo, Value(k)).ok()) << c.tabla << " " << c.mezo;
            }
    }

    // The year's books with the employee (his identifiers as stored) and his twelve months.
    void ev(int ev) {
        const auto c = shell::find_client(kUgyfel);
        ASSERT_TRUE(c.ok() && *c);
        shell::set_year_globals(g, **c, ev);
        if (!kesz.insert(ev).second) return;
        ASSERT_TRUE(shell::ensure_company_year(g, CollationKind::Hungarian, csendes, false, {}).ok()) << ev;
        const years::Ev* sor = years::ev(ev);
        const fs::path k = dir / g.ktar;
        {
            auto a = table::Cursor::open((k / "alkalm.dbf").string());
            ASSERT_TRUE(a.ok()) << a.error().message;
            ASSERT_TRUE(a->go_top().ok());
            if (a->eof()) ASSERT_TRUE(a->append({{"sorsz", Value(Decimal(1))}, {"nev", Value("Kiss Anna")}}).ok());
            const Date belep = *Date::from_ymd(ev - 1, 9, 1);
            for (const auto& [mezo, ertek] : std::vector<std::pair<const char*, Value>>{
                     {"nev_v", Value("Kiss")}, {"nev_k", Value("Anna")}, {"adoazon", Value("8123456786")},
                     {"tajszam", Value("123456788")}, {"telefon", Value("06-30/123-4567")},
                     {"szulido", Value(*Date::from_ymd(1980, 5, 17))}, {"szulhely", Value("Szeged")},
                     {"anyjaneve", Value("Nagy Mária")}, {"irszam", Value("6720")}, {"varos", Value("Szeged")},
                     {"cim", Value("Fő utca 1.")}, {"belepdat", Value(belep)}, {"neme", Value(Decimal(2))},
                     {"alkmin", Value("20")}, {"jogvssz", Value("001")}, {"mnykod", Value("0000")},
                     {"allampkod", Value("HU")}})
                if (a->field_index(mezo) >= 0) ASSERT_TRUE(a->set(mezo, ertek).ok()) << mezo;
        }
        // A casual worker, whom the registrations of simplified employment take.
        felvesz(k / "alkalm.dbf", {{"sorsz", Value(Decimal(2))},          {"nev", Value("Alkalmi Antal")},
                                   {"nev_v", Value("Alkalmi")},           {"nev_k", Value("Antal")},
                                   {"adoazon", Value("8123456794")},      {"tajszam", Value("123456702")},
                                   {"telefon", Value("06-30/123-4567")},  {"alkmin", Value("60")},
                                   {"belepdat", Value(*Date::from_ymd(2022, 2, 15))}, {"szulido", Value(*Date::from_ymd(1990, 1, 2))},
                                   {"neme", Value(Decimal(1))},           {"alkmvtip", Value(Decimal(3))},
                                   {"alkmnap", Value(Decimal(1))},        {"alkmido", Value(Decimal(8))}});
        // A member of a private pension fund, whom the funds' returns take.
        felvesz(k / "alkalm.dbf", {{"sorsz", Value(Decimal(3))},          {"nev", Value("Pénztári Péter")},
                                   {"nev_v", Value("Pénztári")},          {"nev_k", Value("Péter")},
                                   {"adoazon", Value("8123456808")},      {"tajszam", Value("123456710")},
                                   {"telefon", Value("06-30/123-4567")},  {"mnykod", Value(kPenztar)},
                                   {"belepdat", Value(*Date::from_ymd(ev - 1, 9, 1))},
                                   {"nypbelep", Value(*Date::from_ymd(2000, 1, 3))},
                                   {"szulido", Value(*Date::from_ymd(1975, 3, 4))}, {"neme", Value(Decimal(1))}});
        if (cashbook::k102_kata_exportok(ev)) kata_partner(ev);
        if (!sor || sor->bertabla.empty()) return;
        const fs::path bt = k / (std::string(sor->bertabla) + ".dbf");
        if (!fs::exists(bt)) {
            // A payroll table the schema dictionary does not describe yet: the columns of the
            // table before it.
            auto minta = table::Cursor::open((dir / "DEMO2014" / "ber10.dbf").string(), table::OpenMode::ReadOnly);
            ASSERT_TRUE(minta.ok()) << minta.error().message;
            std::vector<table::FieldDef> mezok;
            for (int i = 0; i < minta->schema().field_count(); ++i) mezok.push_back(minta->schema().field(i));
            ASSERT_TRUE(table::create_table(bt.string(), mezok).ok());
        }
        auto b = table::Cursor::open(bt.string());
        ASSERT_TRUE(b.ok()) << b.error().message;
        for (int sorsz : {1, 3})
            for (int ho = 1; ho <= 12; ++ho) {
                bool van = false;
                for (Status st = b->go_top(); st.ok() && !b->eof() && !van; st = b->skip())
                    van = table::int_of(b->record(), "sorsz") == sorsz && table::int_of(b->record(), "ho") == ho;
                if (van) continue;
                table::FieldValues f = {{"sorsz", Value(Decimal(sorsz))}, {"ho", Value(Decimal(ho))}};
                for (const char* m : {"bruttober", "alapber", "ovadoalap", "anyugjar", "szjaalap", "anyugjar2"})
                    if (b->field_index(m) >= 0) f.emplace_back(m, Value(Decimal(200000)));
                // The fund member's fee.
                if (sorsz == 3)
                    for (const char* m : {"nyugjar2", "mnyugjar"})
                        if (b->field_index(m) >= 0) f.emplace_back(m, Value(Decimal(16000)));
                if (b->field_index("jelenlet") >= 0) f.emplace_back("jelenlet", Value(std::string(31, 'M')));
                ASSERT_TRUE(b->append(f).ok());
            }
    }

    // A KATA taxpayer among the partners, paid 1,200,000 forints net in the year and paying us
    // 300,000: the K102 supply takes the one, the KATA return the other.
    void kata_partner(int ev) {
        auto p = table::Cursor::open(g.hovap);
        ASSERT_TRUE(p.ok()) << p.error().message;
        ASSERT_TRUE(p->append({{"partazon", Value(Decimal(900))}, {"partnev", Value("Katás Kereskedő Bt.")},
                               {"partadosz", Value("23456789-1-42")}, {"kataspart", Value(true)}})
                        .ok());
        auto c = table::Cursor::open(g.hova);
        ASSERT_TRUE(c.ok()) << c.error().message;
        for (const auto& [bevet, osszeg] : std::vector<std::pair<bool, int>>{{false, 1200000}, {true, 300000}}) {
            table::FieldValues f = {{"datum", Value(*Date::from_ymd(ev, 3, 10))}, {"bevet", Value(bevet)},
                                    {"penzkod", Value("P")},                      {"cegkod", Value(Decimal(900))},
                                    {"cegnev", Value("Katás Kereskedő Bt.")},     {"bizszam", Value(bevet ? "B-1" : "K-1")},
                                    {"szoveg", Value("szolgáltatás")},            {"nettossz", Value(Decimal(osszeg))},
                                    {"bruttossz", Value(Decimal(osszeg))}};
            ASSERT_TRUE(c->append(f).ok());
        }
    }

    // An employee appended to the register unless it has his number: the fields the year's
    // register has.
    void felvesz(const fs::path& alkalm, const table::FieldValues& mezok) {
        auto a = table::Cursor::open(alkalm.string());
        ASSERT_TRUE(a.ok()) << a.error().message;
        const int64_t sorsz = int_of(mezok.front().second.as_decimal());
        for (Status st = a->go_top(); st.ok() && !a->eof(); st = a->skip())
            if (table::int_of(a->record(), "sorsz") == sorsz) return;
        table::FieldValues f;
        for (const auto& m : mezok)
            if (a->field_index(m.first) >= 0) f.push_back(m);
        ASSERT_TRUE(a->append(f).ok());
    }

    // Another user deletes the client in the client register; and the deletion undone.
    void torol() {
        auto v = table::Cursor::open((dir / "vallalk.dbf").string());
        ASSERT_TRUE(v.ok());
        auto t = v->locate([](const table::Record& r) { return table::trimmed_of(r, "azonosito") == kUgyfel; });
        ASSERT_TRUE(t.ok());
        if (*t) ASSERT_TRUE(v->delete_record().ok());
    }
    void visszaad() {
        auto v = table::Cursor::open((dir / "vallalk.dbf").string());
        ASSERT_TRUE(v.ok());
        v->set_show_deleted(true);
        auto t = v->locate([](const table::Record& r) { return table::trimmed_of(r, "azonosito") == kUgyfel; });
        ASSERT_TRUE(t.ok() && *t);
        if (v->deleted()) ASSERT_TRUE(v->recall().ok());
    }
};

struct Futas {
    std::vector<fs::path> fajlok;
    Csendes p;
    std::string eredmeny;
};

// A member run with its own export folder; `megnyitva` is what happens once its form is open.
Futas futtat(Konyvek& k, const shell::HatosagiExport& e, const std::string& nev, std::function<void()> megnyitva) {
    Futas f;
    const fs::path ki = k.gyoker / ("ki_" + nev);
    fs::remove_all(ki);
    Kimenet d(ki);
    shell::ExportFuttatas x{k.g, k.dir, d, f.p, *Date::from_ymd(2022, 2, 15), std::move(megnyitva)};
    const Status st = e.futtat(x);
    f.eredmeny = st.ok() ? "" : st.error().message;
    f.fajlok = fajlok(ki);
    return f;
}

TEST(Exports, EveryExportWritesIdentifiersAsDigitsAndRefusesAClientTheTableLacks) {
    shell::testing::app();
    Konyvek k;
    auto tagok = shell::hatosagi_exportok(k.dir);
    ASSERT_TRUE(tagok.ok()) << tagok.error().message;
    ASSERT_FALSE(tagok->empty());
    const std::string csak = std::getenv("LEDVORA_EXPORT") ? std::getenv("LEDVORA_EXPORT") : "";
    std::vector<std::string> irt, nem_irt;
    std::set<std::string> csaladok;
    int n = 0;
    for (const shell::HatosagiExport& e : *tagok) {
        if (!csak.empty() && e.nev.find(csak) == std::string::npos) continue;
        SCOPED_TRACE(e.nev);
        ++n;
        if (std::getenv("LEDVORA_EXPORT_NAPLO")) std::cout << "-- " << e.nev << " (" << e.ev << ")" << std::endl;
        k.ev(e.ev ? e.ev : 2014);
        // With the client.
        const Futas van = futtat(k, e, std::to_string(n) + "_van", {});
        bool ugyfeles = false;
        for (const fs::path& p : van.fajlok) {
            const std::string s = tartalom(p);
            if (s.find("Próba") != std::string::npos || s.find("12345676") != std::string::npos) ugyfeles = true;
            if (p.extension() == ".imp" || p.extension() == ".IMP")
                for (const std::string& sor : nem_szamjegyek(s)) ADD_FAILURE() << p.filename() << ": " << sor;
        }
        (van.fajlok.empty() ? nem_irt : irt).push_back(e.nev);
        if (!van.fajlok.empty()) csaladok.insert(e.nev.substr(0, e.nev.find(':')));
        std::string uzenetek = van.eredmeny.empty() ? "" : "\n    (" + van.eredmeny + ")";
        for (const std::string& s : van.p.szovegek) uzenetek += "\n    " + s.substr(0, 200);
        // Deleted by another user once the form stood open; missing before it opened.
        for (bool nyitva : {true, false}) {
            if (!nyitva) k.torol();
            const Futas nincs = futtat(k, e, std::to_string(n) + (nyitva ? "_torolve" : "_nincs"), [&k] { k.torol(); });
            k.visszaad();
            // A file that carries nothing of the client (an employee's own request) needs none.
            if (!ugyfeles) continue;
            for (const fs::path& p : nincs.fajlok)
                ADD_FAILURE() << (nyitva ? "deleted while open: " : "missing: ") << "wrote " << p.filename();
            EXPECT_TRUE(nincs.p.mondta(kHiany)) << (nyitva ? "deleted while open" : "missing") << ": not named";
        }
        if (van.fajlok.empty()) std::cout << "  wrote nothing: " << e.nev << uzenetek << "\n";
    }
    std::cout << irt.size() << " of " << (irt.size() + nem_irt.size()) << " exports wrote their files\n";
    if (csak.empty()) {
        // Every family has members that write, so the walk reads what each family writes.
        for (const std::string& c : shell::hatosagi_csaladok()) EXPECT_TRUE(csaladok.count(c)) << c << " wrote nothing";
    }
}

}  // namespace
