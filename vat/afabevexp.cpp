/*
 * Turns a computed VAT return into import files for the form program, plans their names, writes
 * them and offers the hand-over. export_terv builds all contents in memory through bevallas_fajl
 * and partner_fajl, export_ir stores that plan, and export_atad relies on the files it names being
 * on disk already. The plan's first entry is the return file, and its partnerfajlok count decides
 * later whether one file or the whole list is handed over. Rows go out under identifiers held in
 * the data, sheet items under numbers reckoned from their position on a page.
 */
#include "vat/afabevexp.h"

#include "shell/helpers.h"

namespace vexo::vat {

namespace {

using shell::text::trim;

// Page counts, the counter in lapra and the range checks of the sheet writers all use this value,
// so a change also has to fit the field numbers reckoned below.
constexpr int kLapon = 36;  // items of a repeated sheet on one page

Decimal ezerben(const Decimal& forint) { return forint / Decimal(1000); }

void sor(shell::ImpFajl& f, int mezo, int oldal, std::string_view ertek) {
    f.szoveg(shell::lapmezo(std::to_string(mezo), oldal), ertek);
}

// The six values take consecutive field numbers from elso. Only the net amount is turned into
// thousands; the quantity goes out as it is.
void mg_sorok(shell::ImpFajl& f, const MgTetel& t, int elso, int oldal) {
    sor(f, elso, oldal, t.partadosz);
    sor(f, elso + 1, oldal, t.datum.is_empty() ? "" : t.datum.dtos());
    sor(f, elso + 2, oldal, t.tmegnev);
    sor(f, elso + 3, oldal, t.vtsz);
    sor(f, elso + 4, oldal, shell::estr(t.menny));
    sor(f, elso + 5, oldal, ezer_lap(t.netto));
}

// Document number, date and net amount sit at offsets 0, 4 and 5 of a block of six field numbers
// starting at biz. The VAT has a separate run of numbers, one per invoice, hence its own
// parameter.
void m_sorok(shell::ImpFajl& f, const TetSzamla& s, int biz, int afa, int oldal) {
    sor(f, biz, oldal, s.bizszam);
    sor(f, biz + 4, oldal, s.telj.is_empty() ? "" : s.telj.dtos());
    sor(f, biz + 5, oldal, ezer_lap(s.netto));
    sor(f, afa, oldal, ezer_lap(s.afa));
}

// Items through a sheet writer, 36 to a page.
template <typename T, typename F>
void lapra(const std::vector<const T*>& tetelek, F iro) {
    // The 36th item resets the counter and turns the page, so item 37 is written as row 1 of page
    // 2 and item 72 as row 36 of page 2.
    int szamlalo = 0, oldal = 1;
    for (const T* t : tetelek) {
        ++szamlalo;
        iro(*t, szamlalo, oldal);
        if (szamlalo == kLapon) szamlalo = 0, ++oldal;
    }
}

// The row lines: each row's base and VAT in thousands under its identifiers, in the table's order.
void sorok(shell::ImpFajl& f, const std::vector<BevSor>& sorok) {
    // A blank identifier means that the row has no such field in the form, so that amount is
    // skipped. A zero amount under a filled identifier still gets its line, with an empty value.
    for (const BevSor& s : sorok) {
        if (!trim(s.expalap).empty()) f.szoveg(trim(s.expalap), ezer_sor(s.adoalap));
        if (!trim(s.expafa).empty()) f.szoveg(trim(s.expafa), ezer_sor(s.adoosszeg));
    }
}

std::string ev_kod(const AfabevEv& ev, std::string_view mit) {
    // "1465A"/"1465M" by the year's own code.
    return mit == "A" ? ev.nyomtatvany : ev.partner_nyomtatvany;
}

}  // namespace

// Zero is tested before the division, because 400 forints must still show as "0" where a true zero
// stays empty; the fallback below restores that "0" when estr returns an empty text.
std::string ezer_sor(const Decimal& forint) {
    if (forint.is_zero()) return "";
    std::string v = shell::estr(ezerben(forint));
    return v.empty() ? "0" : v;
}

// Rounding comes before formatting, so 400 forints becomes 0 and leaves the field empty, unlike in
// ezer_sor.
std::string ezer_lap(const Decimal& forint) { return shell::estr(ezerben(forint).round(0)); }

// The field numbers run in two blocks: rows 1 to 16 start at 25724 to 25814, and row 17 jumps to
// 25868. Row 36 starts at 25982.
void e07(shell::ImpFajl& f, const MgTetel& t, int n, int oldal) {
    if (n < 1 || n > kLapon) return;
    mg_sorok(f, t, n <= 16 ? 25724 + 6 * (n - 1) : 25868 + 6 * (n - 17), oldal);
}

void e08(shell::ImpFajl& f, const MgTetel& t, int n, int oldal) {
    if (n < 1 || n > kLapon) return;
    mg_sorok(f, t, 25995 + 6 * (n - 1), oldal);
}

// Row k starts at 27648 + 6(k-1), so row 36 ends at 27863 and the VAT numbers follow directly,
// from 27864 for row 1 to 27899 for row 36.
void m01(shell::ImpFajl& f, const TetSzamla& s, int k, int oldal) {
    if (k < 1 || k > kLapon) return;
    m_sorok(f, s, 27648 + 6 * (k - 1), 27864 + (k - 1), oldal);
}

// Laid out as in m01 from another base: row 2 uses 27048 to 27053 for the invoice and 27259 for
// its VAT.
void m02(shell::ImpFajl& f, const TetSzamla& s, int k, int oldal) {
    if (k < 1 || k > kLapon) return;
    m_sorok(f, s, 27042 + 6 * (k - 1), 27258 + (k - 1), oldal);
}

shell::ImpFajl bevallas_fajl(const AfabevEv& ev, const ExportAdatok& a, const Date& ma) {
    if (ev.lapok == 1) {
        // To 2011: the main sheet alone, a fixed line count.
        shell::ImpFajl f(ev.nyomtatvany, ev.sorok_szama);
        f.d_lapok_szama(1);
        f.d_lap(1, "04", 1);
        f.info(ev.info_es ? shell::impinfo(a.ugyfel.alap.nev, {"Áfa bevallás"}) : trim(a.ugyfel.alap.nev) + " - Áfa bevallás");
        afabev_ugyfelblokk(f, a.ugyfel, a.idoszak, ma, ev.fejlec);
        sorok(f, a.sorok);
        return f;
    }
    // The lists hold pointers into a.tetelek, so they keep the items' order and are valid only
    // while a lives and stays unchanged.
    std::vector<const MgTetel*> ert, besz;
    for (const MgTetel& t : a.tetelek) (t.bevkia ? ert : besz).push_back(&t);
    // Each item adds the six lines that mg_sorok writes: 10 items give 350 + 60 = 410.
    shell::ImpFajl f(ev.nyomtatvany, 350 + 6 * int(a.tetelek.size()));
    f.d_lapok_szama(3);
    f.d_lap(1, "04", 1);
    // The page count is taken with the same page size as lapra uses, so the declared pages match
    // those the items are written to.
    f.d_lap(2, "07", shell::lapszam(int(ert.size()), kLapon));
    f.d_lap(3, "08", shell::lapszam(int(besz.size()), kLapon));
    f.info(shell::impinfo(a.ugyfel.alap.nev, {"Áfa bevallás"}));
    afabev_ugyfelblokk(f, a.ugyfel, a.idoszak, ma, ev.fejlec);
    sorok(f, a.sorok);
    lapra(ert, [&](const MgTetel& t, int n, int o) { e07(f, t, n, o); });
    lapra(besz, [&](const MgTetel& t, int n, int o) { e08(f, t, n, o); });
    return f;
}

shell::ImpFajl partner_fajl(const AfabevEv& ev, const ExportAdatok& a, const TetPartner& p,
                            const std::vector<TetSzamla>& szamlak) {
    // Sales are itemised whatever their VAT, purchases only from kAlsohatar upwards. The VAT of
    // smaller purchases is summed into the single field 28746 instead, so each invoice of the
    // partner counts in exactly one place.
    std::vector<const TetSzamla*> s01, s02;
    Decimal egyebszallafa;
    for (const TetSzamla& s : szamlak) {
        if (s.partkod != p.partkod) continue;
        if (s.bevetel)
            s01.push_back(&s);
        else if (s.afa >= kAlsohatar)
            s02.push_back(&s);
        else
            egyebszallafa += s.afa;
    }
    shell::ImpFajl f(ev_kod(ev, "M"), 50 + 6 * int(s01.size() + s02.size()));
    f.d_lapok_szama(2);
    f.d_lap(1, "01", shell::lapszam(int(s01.size()), kLapon));
    f.d_lap(2, "02", shell::lapszam(int(s02.size()), kLapon));
    f.info(shell::impinfo(a.ugyfel.alap.nev, {ev.partner_nyomtatvany}));
    f.azonosito("26363", a.ugyfel.alap.adoszam);
    f.szoveg("26370", a.ugyfel.alap.nev);
    f.azonosito("26416", karakterig(trim(p.adoszam), 8));
    f.szoveg("26418", p.partnev);
    f.datum("26395", a.idoszak.tol);
    f.datum("26396", a.idoszak.ig);
    // The sum is rounded once, after adding up in forints, so small invoices are not lost one by
    // one.
    f.szoveg("28746", ezer_lap(egyebszallafa));
    lapra(s01, [&](const TetSzamla& s, int n, int o) { m01(f, s, n, o); });
    lapra(s02, [&](const TetSzamla& s, int n, int o) { m02(f, s, n, o); });
    return f;
}

std::string partner_fajlnev(const AfabevEv& ev, const std::string& mappa, const TetPartner& p, const AfabevIdoszak& i,
                            std::set<std::string>& foglalt) {
    // Only digits and hyphens survive, so two numbers that differ in other characters can yield
    // the same name.
    std::string adosz;
    for (char c : trim(p.adoszam))
        if ((c >= '0' && c <= '9') || c == '-') adosz += c;
    // The folder is joined without a separator, so mappa must already end with one.
    const std::string alap = trim(mappa) + ev.partner_elotag + adosz + "_" + i.tol.dtos() + "-" + i.ig.dtos();
    std::string nev = alap + ".imp";
    // The search starts at "_2" and takes the first free name. foglalt must be the same set for
    // all partners of one export, or a later file would get the path of an earlier one.
    for (int n = 2; foglalt.contains(nev); ++n) nev = alap + "_" + std::to_string(n) + ".imp";
    foglalt.insert(nev);
    return nev;
}

ExportTerv export_terv(const AfabevEv& ev, const ExportAdatok& a, const std::string& cel, const Date& ma) {
    ExportTerv t;
    // Members without itemised data take cel as the path of the one file; lista stays empty and
    // partnerfajlok 0.
    if (!ev.tetelesadat()) {
        t.fajlok.push_back({cel, bevallas_fajl(ev, a, ma)});
        return t;
    }
    const std::string mappa = trim(cel);
    t.fajlok.push_back({mappa + shell::impfajlnev({a.aktazon, "afabev", ma.dtos()}, "imp"), bevallas_fajl(ev, a, ma)});
    t.lista = mappa + shell::impfajlnev({a.aktazon, ev.lista_kod, a.idoszak.tol.dtos() + "-" + a.idoszak.ig.dtos()}, "txt");
    // The return file's path is reserved first, so no partner file can be given it.
    std::set<std::string> foglalt = {t.fajlok[0].path};
    for (const TetPartner& p : a.teteles.partnerek) {
        // A partner with a blank tax number gets no file; the flag lets the caller report it while
        // the other partners are still exported.
        if (trim(p.adoszam).empty()) {
            t.hianyzo_adoszam = true;
            continue;
        }
        t.fajlok.push_back({partner_fajlnev(ev, mappa, p, a.idoszak, foglalt), partner_fajl(ev, a, p, a.teteles.szamlak)});
        ++t.partnerfajlok;
    }
    return t;
}

Status export_ir(const ExportTerv& t) {
    // The return's file, the partner sheets' files and the list as one set: a re-export over an
    // earlier one leaves the earlier files or the new ones, never some of each.
    shell::ImpKeszlet k;
    for (const ExportFajl& f : t.fajlok) VEXO_TRY(k.hozzaad(f.path, f.tartalom));
    return k.ment(t.lista);
}

// Call it only after export_ir has succeeded, since the messages state that the export is done.
// Answering No returns success, because the files stay where they were written.
Status export_atad(const AfabevEv& ev, const ExportTerv& t, const std::string& mappa, const shell::AbevBeallitas& b,
                   shell::Prompter& p) {
    if (ev.atadas != AfabevAtadas::Anyk) {
        // To 2011: the list beside the file is written only when the user wants the hand-over.
        p.message(shell::Ikon::Informacio, "Export", "Exportálás a megadott fájlba megtörtént!");
        const bool anyk = ev.kerdes_program == "ÁNYK";
        if (!p.question(shell::Ikon::Kerdes, anyk ? "Importálás az ÁNYK-ba" : "Importálás az ABEV-be",
                        "Kívánja az elkészült importfájlt automatikusan betölteni az " + ev.kerdes_program +
                            " programba?\r\r",
                        true))
            return {};
        return shell::abevexport_listaval(trim(t.fajlok[0].path), ev.atadas == AfabevAtadas::Valaszto, b, p);
    }
    // This covers 2012, and also a later year whose period has no partner file: the return file is
    // then handed over alone, without the list.
    if (t.partnerfajlok == 0) {
        if (!p.question(shell::Ikon::Kerdes, "Importálás az ÁNYK-ba",
                        "Exportálás a megadott fájlba megtörtént! Kívánja az elkészült importfájlt automatikusan betölteni "
                        "az ÁNYK programba?\r\r",
                        true))
            return {};
        return shell::abevexport(trim(t.fajlok[0].path), false, true, b, p);
    }
    const std::string a = ev.nyomtatvany, m = ev.partner_nyomtatvany;
    p.message(shell::Ikon::Informacio, "Export",
              "Exportálás a megadott könyvtárba (" + trim(mappa) + ") megtörtént (" + std::to_string(t.partnerfajlok) +
                  "db " + m + " és 1db " + a +
                  " fájl)! Minden partner külön fájlba került, melyek neve tartalmazza a PARTNER ADÓSZÁMÁT és a hónapot!");
    if (!p.question(shell::Ikon::Kerdes, "Importálás az ÁNYK-ba",
                    "Kívánja az elkészült importfájlokat automatikusan betölteni az ABEVJAVA programba?\r\r(Ebben az "
                    "esetben a " + a + " és a " + m +
                        " nyomtatványok importálásra kerülnek, és az ABEV-ben egy kötegelt nyomtatványként jelennek meg, "
                        "melyek az ÁNYK-ban még módosíthatóak, ill. menthetőek.)",
                    true))
        return {};
    // Here the list path is passed on instead of a single file, so the return and the partner
    // sheets arrive as one batch.
    return shell::abevmultiexport(trim(t.lista), b, p);
}

}  // namespace vexo::vat
