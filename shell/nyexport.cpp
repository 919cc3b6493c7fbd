#include "shell/nyexport.h"

#include <optional>
#include <vector>

#include "platform/table/cursor.h"
#include "platform/table/fields.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"

namespace vexo::shell {

namespace {

using table::Cursor;
using table::OpenMode;

Result<Cursor> pozicional(const std::filesystem::path& dbf, const char* field, const std::string& ertek) {
    auto c = Cursor::open(dbf.string(), OpenMode::ReadOnly);
    if (!c) return c.error();
    auto found = c->locate([&](const table::Record& r) {
        auto v = r.get(field);
        return v.ok() && v->is_text() && text::trim(v->text()) == ertek;
    });
    if (!found) return found.error();
    return c;
}

Status hiba(const Error& e, Prompter& prompter) {
    prompter.message(Ikon::Figyelmeztetes, kCimHiba, e.message);
    return e;
}

}  // namespace

std::optional<std::string> ktjelleg(const std::filesystem::path& adatmappa, const std::string& kod) {
    auto c = pozicional(adatmappa / "ktjelleg.dbf", "kod", kod);
    if (!c && c.error().kind == ErrorKind::NotFound) return std::nullopt;
    return c ? field_text(*c, "ktjelleg") : std::string();
}

Error ugyfel_hianyzik(std::string_view aktazon) {
    const std::string azon = text::trim(aktazon);
    if (azon.empty()) return Error(ErrorKind::NotFound, "Nincs kiválasztott ügyfél: válasszon ügyfelet!");
    return Error(ErrorKind::NotFound, "Az ügyfél (" + azon + ") nem található az ügyfelek között.");
}

namespace {

bool az_ugyfel(const table::Record& r, const std::string& azon) {
    auto x = r.get("azonosito");
    return x && x->is_text() && text::trim(x->text()) == azon;
}

// The fields of the client record `v` stands on, without the street type's name.
NyAdatok ugyfel_mezoi(const Cursor& v) {
    NyAdatok a;
    static_cast<ClientRecord&>(a) = client_of(v);
    auto t = [&](const char* mezo) { return field_text(v, mezo); };
    a.adoazon = t("adoazon");
    a.nev_t = t("nev_t");
    a.nev_v = t("nev_v");
    a.nev_k = t("nev_k");
    a.irsz = t("irsz");
    a.varos = t("varos");
    a.cim_ktnev = t("cim_ktnev");
    a.cim_hsz = t("cim_hsz");
    a.cim_ep = t("cim_ep");
    a.cim_lh = t("cim_lh");
    a.cim_em = t("cim_em");
    a.cim_ajto = t("cim_ajto");
    a.telefon = t("telefon");
    a.kapcsolat = t("kapcsolat");
    a.email = t("email");
    a.cim = t("cim");
    a.tirsz = t("tirsz");
    a.tvaros = t("tvaros");
    a.telephely = t("telephely");
    a.lanynev = t("lanynev");
    a.anyjaneve = t("anyjaneve");
    a.kadoszam = t("kadoszam");
    a.bank = t("bank");
    a.bankszla = table::text_of(table::field_of(v, "bankszla"));
    a.cim_ktjell = t("cim_ktjell");
    a.szakkalany = field_bool(v, "szakkalany");
    a.koronaktip = t("koronaktip");
    a.koronakti2 = field_int(v, "koronakti2");
    return a;
}

// The same with the street type's name from ktjelleg.dbf of the data folder.
Result<NyAdatok> ny_adatok(const Cursor& v, const std::filesystem::path& adatmappa) {
    NyAdatok a = ugyfel_mezoi(v);
    std::error_code ec;
    if (std::filesystem::exists(adatmappa / "ktjelleg.dbf", ec)) {
        a.ktjelleg = std::string();
        if (const std::string& kod = a.cim_ktjell; !kod.empty()) {
            auto k = pozicional(adatmappa / "ktjelleg.dbf", "kod", kod);
            if (!k)
                return Error(k.error().kind, "A közterület-jellegek táblája (ktjelleg.dbf) nem olvasható: " + k.error().message,
                             k.error().sys_errno);
            if (!k->eof()) a.ktjelleg = text::trim(field_text(*k, "ktjelleg"));
        }
    }
    return a;
}

Error nem_olvashato(const Error& e) {
    return Error(e.kind, "Az ügyfelek táblája (vallalk.dbf) nem olvasható: " + e.message, e.sys_errno);
}

}  // namespace

Status ugyfelre_all(Cursor& v, std::string_view aktazon) {
    const std::string azon = text::trim(aktazon);
    auto talalt = v.locate([&](const table::Record& r) { return az_ugyfel(r, azon); });
    if (!talalt) return nem_olvashato(talalt.error());
    if (!*talalt) return ugyfel_hianyzik(azon);
    return {};
}

Result<Cursor> ugyfel_rekord(const std::filesystem::path& adatmappa, std::string_view aktazon) {
    const std::string azon = text::trim(aktazon);
    auto v = pozicional(adatmappa / "vallalk.dbf", "azonosito", azon);
    if (!v) return nem_olvashato(v.error());
    if (v->eof()) return ugyfel_hianyzik(azon);
    return v;
}

std::string ugyfel_azonosito(const Workspace& ws) {
    std::string conf_azon;
    if (const table::Cursor* c = ws.cursor("conf"))
        if (auto cc = c->again(); cc && cc->go_top().ok() && !cc->eof()) conf_azon = field_text(*cc, "aktazon");
    return text::trim(ws.globals().current_client(conf_azon));
}

Result<NyAdatok> ugyfel_adatai(const table::Cursor& vallalk, std::string_view aktazon) {
    auto c = vallalk.again();
    if (!c) return nem_olvashato(c.error());
    VEXO_TRY(ugyfelre_all(*c, aktazon));
    return ugyfel_mezoi(*c);
}

Result<NyAdatok> ugyfel_adatai(const Workspace& ws) {
    const std::string azon = ugyfel_azonosito(ws);
    const table::Cursor* v = ws.cursor("vallalk");
    if (!v) return Error(ErrorKind::NotFound, "Az ügyfelek táblája (vallalk.dbf) nincs megnyitva: az ügyfél (" + azon +
                                                  ") adatai nem olvashatók.");
    return ugyfel_adatai(*v, azon);
}

Result<NyAdatok> ugyfel_adatok(const std::filesystem::path& adatmappa, std::string_view aktazon) {
    auto v = ugyfel_rekord(adatmappa, aktazon);
    if (!v) return v.error();
    return ny_adatok(*v, adatmappa);
}

Result<NyAdatok> ugyfel_adatok(const std::filesystem::path& adatmappa, const Globals& g) {
    return ugyfel_adatok(adatmappa, current_client_id(g, adatmappa));
}

ImpFajl ny_fajl(const NyAdatok& a, const NyValtozat& v) {
    ImpFajl f("NY", v.sorok_szama);
    f.info(impinfo(a.nev, {"NY"}));
    f.azonosito("11312", a.adoszam);
    if (v.adoazon) f.azonosito("11313", a.adoazon);
    const bool nevresz = !a.nev_t.empty() || !a.nev_v.empty() || !a.nev_k.empty();
    if (v.nevreszek_mindig || !a.nev_v.empty() || !a.nev_k.empty()) {
        f.szoveg("23908", a.nev_t);
        f.szoveg("13197", a.nev_v);
        f.szoveg("23906", a.nev_k);
        if (v.nevreszek_mindig && !nevresz) f.szoveg("11315", a.nev);
    } else {
        f.szoveg("11315", a.nev);
    }
    // The seat's address twice, as 12548-12556 and as 11317-11325.
    std::optional<std::string> jelleg = a.ktjelleg;
    if (!jelleg && v.kozterulet_mindig) jelleg = std::string();
    const std::optional<std::string> cim[] = {a.irsz,    a.varos,  a.cim_ktnev, jelleg,    a.cim_hsz,
                                              a.cim_ep,  a.cim_lh, a.cim_em,    a.cim_ajto};
    for (int elso : {12548, 11317})
        for (size_t i = 0; i < std::size(cim); ++i)
            if (cim[i]) f.szoveg(std::to_string(elso + int(i)), *cim[i]);
    f.azonosito("11326", a.telefon);
    f.szoveg("11328", a.kapcsolat);
    return f;
}

AbevBeallitas abevbeallitas(const std::filesystem::path& adatmappa) {
    AbevBeallitas b;
    b.adatmappa = adatmappa.string();
    auto conf = Cursor::open((adatmappa / "conf.dbf").string(), OpenMode::ReadOnly);
    if (conf && conf->go_top().ok()) {
        b.abev_kt = field_text(*conf, "abev_kt");
        b.abevj_kt = field_text(*conf, "abevj_kt");
    }
    return b;
}

Status nyexport(const Globals& g, const std::filesystem::path& adatmappa, FileDialog& dialog, Prompter& prompter) {
    // The client in force in this run, never the one `conf` remembers from an earlier run.
    if (!g.has_client()) return hiba(Error(ErrorKind::Invalid, kNincsUgyfel), prompter);
    std::string aktazon = text::trim(*g.aktazon);
    auto a = ugyfel_adatok(adatmappa, aktazon);
    if (!a) return hiba(a.error(), prompter);

    auto fajl = dialog.save("File neve:", aktazon + "_NY", "imp");
    if (!fajl) return Error(ErrorKind::Cancelled, "");

    const ImpFajl f = ny_fajl(*a);
    if (auto st = f.ment(*fajl); !st.ok()) return hiba(st.error(), prompter);

    if (prompter.question(Ikon::Kerdes, "Importálás ÁNYK-ba",
                          "Exportálás a megadott fájlba megtörtént! Kívánja az elkészült importfájlt automatikusan "
                          "betölteni az ÁNYK programba?\n\n",
                          true))
        return abevexport(*fajl, false, true, abevbeallitas(adatmappa), prompter);
    return {};
}

}  // namespace vexo::shell
