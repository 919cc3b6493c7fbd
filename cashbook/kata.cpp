#include "cashbook/kata.h"

#include <QString>
#include <set>

#include "shell/cimbontas.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"

namespace vexo::cashbook {

namespace {

namespace fs = std::filesystem;
using table::Cursor;
using table::OpenMode;

using shell::text::trim;

std::string upper(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())).toUpper().toStdString(); }

// The seven parts of a split address the files carry: street name, street type, house number,
// building, staircase, floor, door; empty where the split found none.
std::array<std::string, 7> cimreszek(const PartnerCim& c, std::string_view utcalista) {
    shell::CimBontasEredmeny e = shell::CimBontas(c.irsz, c.varos, c.cim, utcalista);
    const shell::CimReszek& r = e.reszek;
    return {trim(r.nev), trim(r.jelleg), trim(r.hazszam), trim(r.epulet), trim(r.lepcsohaz), trim(r.emelet), trim(r.ajto)};
}

Error hiba(shell::Prompter& p, const Error& e) {
    p.message(shell::Ikon::Hiba, shell::kCimHiba, e.message);
    return e;
}

}  // namespace

Result<KataUgyfel> kata_ugyfel(const fs::path& data, std::string_view azonosito) {
    auto a = shell::ugyfel_adatok(data, azonosito);
    if (!a) return a.error();
    return kata_ugyfel_of(*a, trim(azonosito));
}

KataUgyfel kata_ugyfel_of(const shell::NyAdatok& a, const std::string& azonosito) {
    return KataUgyfel{.azonosito = azonosito,
                      .nev = a.nev,
                      .adoszam = a.adoszam,
                      .adoazon = a.adoazon,
                      .irsz = a.irsz,
                      .varos = a.varos,
                      .cim_ktnev = a.cim_ktnev,
                      .ktjelleg = a.ktjelleg.value_or(""),  // empty without the street-type table
                      .cim_hsz = a.cim_hsz,
                      .cim_ep = a.cim_ep,
                      .cim_lh = a.cim_lh,
                      .cim_em = a.cim_em,
                      .cim_ajto = a.cim_ajto,
                      .telefon = a.telefon,
                      .kapcsolat = a.kapcsolat};
}

Result<std::map<int64_t, PartnerCim>> partner_cimek(const std::string& hovap) {
    std::map<int64_t, PartnerCim> out;
    auto c = Cursor::open(hovap, OpenMode::ReadOnly);
    if (!c) return Error(c.error().kind, "A partnertörzs nem nyitható meg: " + c.error().message, c.error().sys_errno);
    VEXO_TRY(c->go_top());
    while (!c->eof()) {
        auto a = c->get("partazon");
        if (a && a->is_numeric()) {
            auto kod = a->as_decimal().round(0).to_int64();
            if (kod && !out.count(*kod))
                out.emplace(*kod, PartnerCim{trim(shell::field_text(*c, "partirsz")), trim(shell::field_text(*c, "partvaros")),
                                             trim(shell::field_text(*c, "partcim"))});
        }
        VEXO_TRY(c->skip());
    }
    return out;
}

std::string kata_utcalista(const fs::path& data) { return shell::CimBontasInit(data); }

std::vector<PartnerSor> k102_partnerek(const std::vector<PartnerSor>& sorok) {
    std::vector<PartnerSor> out;
    for (const PartnerSor& p : sorok)
        if (p.levnetto > kKataHatar) out.push_back(p);
    return out;
}

shell::ImpFajl k102a(const KataUgyfel& u, std::string_view yy) {
    const std::string kod = std::string(yy) + "K102A";
    shell::ImpFajl f(kod, 100);
    f.d_lapok_szama(0);
    f.info(shell::impinfo(u.nev, {kod}));
    f.azonosito("7559", u.adoszam);
    f.szoveg("7560", u.nev);
    const std::string cim[] = {u.irsz, u.varos, u.cim_ktnev, u.ktjelleg, u.cim_hsz, u.cim_ep, u.cim_lh, u.cim_em, u.cim_ajto};
    for (int elso : {7561, 9017})
        for (size_t i = 0; i < std::size(cim); ++i) f.szoveg(std::to_string(elso + int(i)), cim[i]);
    f.azonosito("7570", u.telefon);
    f.szoveg("7571", u.kapcsolat);
    return f;
}

shell::ImpFajl k102m(const KataUgyfel& u, const PartnerSor& p, const PartnerCim& c, std::string_view utcalista,
                     std::string_view yy) {
    shell::ImpFajl f(std::string(yy) + "K102M", 20);
    f.d_lapok_szama(0);
    f.info(p.partnev);
    f.azonosito("13841", u.adoszam);
    f.szoveg("13843", u.nev);
    f.azonosito("13844", p.adoszam);
    f.szoveg("14807", p.partnev);
    f.szoveg("7561", c.irsz);
    f.szoveg("7562", c.varos);
    f.szoveg("7563", c.cim);
    f.osszeg("41259", p.levnetto);
    // 7563 again: the street name of the split, after the whole street address line.
    const auto r = cimreszek(c, utcalista);
    for (size_t i = 0; i < r.size(); ++i) f.szoveg(std::to_string(7563 + int(i)), r[i]);
    return f;
}

shell::ImpFajl kata_imp(const KataUgyfel& u, const std::vector<PartnerSor>& sorok, const std::map<int64_t, PartnerCim>& cimek,
                        const Date& tol, const Date& ig, const Date& ma, std::string_view utcalista, std::string_view yy) {
    const std::string kod = std::string(yy) + "KATA";
    Decimal osszes;
    for (const PartnerSor& p : sorok) osszes += p.fiznetto;
    const int honapok = ig.month() - tol.month() + 1;
    const Decimal ezer = (osszes / Decimal(1000)).round(0);

    shell::ImpFajl f(kod, 200);
    f.info(shell::impinfo(u.nev, {kod}));
    f.azonosito("27", u.adoszam);
    f.azonosito("29", u.adoazon);
    f.szoveg("41", u.nev);
    f.datum("46", tol);
    f.datum("42", ig);
    f.osszeg("41349", Decimal(honapok));
    f.azonosito("48", u.telefon);
    f.szoveg("5484", u.kapcsolat);
    f.osszeg("100", ezer);
    f.szoveg("17", u.varos);
    f.datum("19", ma);
    if (ezer > Decimal(honapok * 1000)) {
        f.osszeg("23401", Decimal(honapok * 1000));
        f.osszeg("103", ezer);
    }
    // Sheet 02: the first ten partners above the limit with a tax number, in name order.
    int i = 0;
    for (const PartnerSor& p : sorok) {
        if (i == 10) break;
        if (!(p.fiznetto > kKataHatar) || shell::csakszam(p.adoszam).empty()) continue;
        auto c = cimek.find(p.partkod);
        const PartnerCim cim = c == cimek.end() ? PartnerCim{} : c->second;
        auto code = [&](int elso) { return std::to_string(elso + 14 * i); };
        f.azonosito(i == 0 ? "114" : code(118), p.adoszam);
        f.szoveg(i == 0 ? "115" : code(119), p.partnev);
        f.szoveg(code(122), cim.irsz);
        f.szoveg(code(123), cim.varos);
        f.osszeg(code(131), p.fiznetto);
        const auto r = cimreszek(cim, utcalista);
        for (size_t j = 0; j < r.size(); ++j) f.szoveg(code(124 + int(j)), r[j]);
        ++i;
    }
    return f;
}

std::string k102_lista_nev(std::string_view azonosito, std::string_view yy) {
    return shell::impfajlnev({azonosito, std::string(yy) + "K102"}, "txt");
}

std::string k102a_nev(std::string_view azonosito, std::string_view yy) {
    return shell::impfajlnev({azonosito, std::string(yy) + "K102a"}, "imp");
}

std::string k102m_nev(std::string_view azonosito, std::string_view yy, std::string_view partnev) {
    return shell::impfajlnev({azonosito, std::string(yy) + "K102M", partnev}, "imp");
}

Status k102_export(const std::vector<PartnerSor>& sorok, const KataKornyezet& k) {
    shell::Prompter& p = *k.prompter;
    const std::vector<PartnerSor> partnerek = k102_partnerek(sorok);
    if (partnerek.empty()) {
        p.message(shell::Ikon::Figyelmeztetes, "Exportálás", "Nincs exportálható adat!");
        return Error(ErrorKind::NotFound, "Nincs exportálható adat!");
    }
    // The client before the folder is asked: one the table lacks is named and nothing is asked.
    auto u = kata_ugyfel(k.data_folder, k.azonosito);
    if (!u) return hiba(p, u.error());
    std::optional<std::string> mappa = k.mappa ? k.mappa() : std::nullopt;
    if (!mappa || trim(*mappa).empty()) return Error(ErrorKind::Cancelled, "");
    const fs::path hova(*mappa);
    const std::string yy = k.kev.size() >= 2 ? k.kev.substr(k.kev.size() - 2) : k.kev;

    auto cimek = partner_cimek(k.hovap);
    if (!cimek) return hiba(p, cimek.error());
    const std::string utcalista = kata_utcalista(k.data_folder);

    // The files and their list as one set: all in place together, or none.
    shell::ImpKeszlet keszlet;
    const std::string fo = (hova / k102a_nev(u->azonosito, yy)).string();
    if (Status st = keszlet.hozzaad(fo, k102a(*u, yy)); !st.ok()) return hiba(p, st.error());
    // A name a file already took (names equal as a file name can tell them) gets the partner code.
    std::set<std::string> foglalt;
    for (const PartnerSor& s : partnerek) {
        std::string nev = k102m_nev(u->azonosito, yy, s.partnev);
        if (!foglalt.insert(upper(nev)).second) {
            nev = shell::impfajlnev({u->azonosito, yy + "K102M", s.partnev, std::to_string(s.partkod)}, "imp");
            foglalt.insert(upper(nev));
        }
        auto c = cimek->find(s.partkod);
        const PartnerCim cim = c == cimek->end() ? PartnerCim{} : c->second;
        const std::string path = (hova / nev).string();
        if (Status st = keszlet.hozzaad(path, k102m(*u, s, cim, utcalista, yy)); !st.ok()) return hiba(p, st.error());
    }
    const std::string lista = (hova / k102_lista_nev(u->azonosito, yy)).string();
    if (Status st = keszlet.ment(lista); !st.ok()) return hiba(p, st.error());

    std::string hely = hova.string();
    if (!hely.empty() && hely.back() != '/' && hely.back() != '\\') hely += fs::path::preferred_separator;
    p.message(shell::Ikon::Informacio, "Export",
              "Exportálás a megadott könyvtárba (" + hely + ") megtörtént (" + std::to_string(partnerek.size()) + " db " + yy +
                  "K102M és 1 db " + yy +
                  "K102A fájl)! Minden partner külön fájlba került, melyek neve tartalmazza az ÜGYFÉL AZONOSÍTÓJÁT, és a "
                  "PARTNER NEVÉT!");
    if (p.question(shell::Ikon::Kerdes, "Importálás az ÁNYK-ba",
                   "Kívánja az elkészült importfájlokat automatikusan betölteni az ÁNYK programba?\n\n(Ebben az esetben a " +
                       yy + "K102A és a " + yy +
                       "K102M nyomtatványok importálásra kerülnek, és az ÁNYK-ban egy kötegelt nyomtatványként jelennek meg, "
                       "melyek az ÁNYK-ban még módosíthatóak, ill. menthetőek.)",
                   true))
        return shell::abevmultiexport(lista, k.abev, p);
    return {};
}

Status kata_export(const std::vector<PartnerSor>& sorok, const Date& tol, const Date& ig, const KataKornyezet& k) {
    shell::Prompter& p = *k.prompter;
    const std::string yy = k.kev.size() >= 2 ? k.kev.substr(k.kev.size() - 2) : k.kev;
    p.message(shell::Ikon::Figyelmeztetes, "FIGYELEM!",
              "A program csak azokat a partnereket adja át a 02-es lapra, akiktől a megszerzett árbevétel meghaladta az "
              "1.000.000 Ft-ot, és a partner törzsben ki lett töltve az adószáma!");
    auto u = kata_ugyfel(k.data_folder, k.azonosito);
    if (!u) return hiba(p, u.error());
    auto fajl = k.fajl ? k.fajl->save("File neve:", trim(k.azonosito) + "_" + yy + "KATA", "imp") : std::nullopt;
    if (!fajl) return Error(ErrorKind::Cancelled, "");

    auto cimek = partner_cimek(k.hovap);
    if (!cimek) return hiba(p, cimek.error());
    shell::ImpFajl f = kata_imp(*u, sorok, *cimek, tol, ig, k.ma, kata_utcalista(k.data_folder), yy);
    if (Status st = f.ment(*fajl); !st.ok()) return hiba(p, st.error());
    if (p.question(shell::Ikon::Kerdes, "Importálás ÁNYK-ba",
                   "Exportálás a megadott fájlba megtörtént! Szeretné az elkészült importfájlt automatikusan betölteni az "
                   "ÁNYK programba?\n\n",
                   true))
        return shell::abevexport(*fajl, false, true, k.abev, p);
    return {};
}

}  // namespace vexo::cashbook
