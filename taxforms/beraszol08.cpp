// The month list of the monthly declaration of a year.
#include "platform/table/fields.h"
#include "taxforms/beraszol08.h"

#include <algorithm>

#include "payrollcore/loader/loader.h"
#include "platform/core/collation.h"
#include "platform/tableexpr/relation.h"
#include "platform/tableexpr/tableexpr.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"
#include "shell/mdftelepit.h"
#include "shell/nyexport.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;

namespace {

// Positions a cursor on the first record the predicate takes, or past the last record.
Status pozicional(table::Cursor* c, const table::Predicate& p) {
    if (!c) return {};
    auto found = c->locate(p);
    if (!found) return found.error();
    if (!*found) {
        VEXO_TRY(c->go_bottom());
        if (!c->eof()) VEXO_TRY(c->skip());
    }
    return {};
}

table::Predicate kulcs(const char* mezo, int sorsz, int ho) {
    return [mezo, sorsz, ho](const table::Record& r) {
        auto a = r.get(mezo), b = r.get("ho");
        return a && b && table::int_of(*a) == sorsz && table::int_of(*b) == ho;
    };
}

}  // namespace

Status lista_munkaertekek(shell::Workspace& ws) {
    if (table::Cursor* v = ws.cursor("vallalk")) VEXO_TRY(shell::ugyfelre_all(*v, shell::ugyfel_azonosito(ws)));
    ws.set_variable("thber", Value(Decimal(0)));
    ws.set_variable("thszja", Value(Decimal(0)));
    for (const char* v : {"utber", "hanyadikalk", "tvalltag"}) ws.set_variable(v, Value(false));
    return {};
}

Result<std::unique_ptr<Lista08>> Lista08::nyit(const Ev08& ev, const fs::path& adatmappa, const fs::path& ktar,
                                               const shell::Globals& g, shell::Prompter& prompter) {
    std::unique_ptr<Lista08> l(new Lista08(ev, g, prompter));
    l->adatmappa_ = adatmappa;
    l->ktar_ = ktar;
    l->evszam_ = ev.ev;
    Nevreszek08 nevek;
    if (ev.nev_oszlopok) {
        auto n = nevreszek08(adatmappa, g);
        if (!n) return n.error();
        nevek = *n;
    }
    auto t = Tablak08::nyit(ev, adatmappa, ktar, ev.lista.c_str(), &nevek);
    if (!t) return t.error();
    if (ev.lista_nyitaskor) VEXO_TRY(ev.lista_nyitaskor(ev, **t, adatmappa));
    l->t_ = std::move(*t);
    // The tables the list and the declaration's rules read; a missing one is left out, one that is
    // there but cannot be read (cut short, damaged) is told by name. The rules read the year's own
    // settings (ev.ev_tablai) whoever opens the declaration.
    std::vector<std::pair<std::string, fs::path>> tablak = {
        {"alkalm", ktar / "alkalm.dbf"},     {"ber", ktar / ev.ber},         {"berjov", ktar / "berjov.dbf"},
        {"alkmv", ktar / "alkmv.dbf"},       {"telber", ktar / "telber.dbf"},     {"repiber", ktar / "repiber.dbf"},
        {"kiesoido", ktar / "kiesoido.dbf"}, {"caber", ktar / "caber.dbf"},       {"vallalk", adatmappa / "vallalk.dbf"},
        {"conf", adatmappa / "conf.dbf"},    {"berstat", adatmappa / "berstat.dbf"}, {"nyp", adatmappa / "nyp.dbf"},
    };
    for (const EvTabla08& e : ev.ev_tablai) tablak.emplace_back(e.alias, adatmappa / e.fajl);
    for (const auto& [alias, path] : tablak) {
        auto c = table::Cursor::open(path.string(), table::OpenMode::Shared);
        if (!c) {
            if (alias == "alkalm")
                return Error(c.error().kind, "Az alkalmazottak táblája nem nyitható meg: " + c.error().message);
            if (c.error().kind != ErrorKind::NotFound)
                return Error(c.error().kind, "A(z) " + path.filename().string() + " tábla nem nyitható meg: " + c.error().message);
            continue;
        }
        table::Cursor& k = l->ws_.own(alias, std::move(*c));
        (void)k.go_top();
    }
    // The list's work values, which the declaration's rules may read, and the chosen month.
    VEXO_TRY(lista_munkaertekek(l->ws_));
    l->ws_.set_variable("honapy", Value(Decimal(l->ho_)));
    // The employees in name order.
    table::Cursor* a = l->ws_.cursor("alkalm");
    VEXO_TRY(rekordonkent(*a, [&](const table::Record& r, uint32_t recno) -> Status {
        auto p = payroll::checked_person_from(r);
        if (!p) return p.error();
        auto jogvssz = r.schema().find("jogvssz") < 0 ? Result<Value>(Value()) : r.get("jogvssz");
        if (!jogvssz) return jogvssz.error();
        l->osszes_.push_back({p->sorsz, p->nev, p->alkmin, szoveg(*jogvssz), p->kilepdat, recno});
        return {};
    }));
    std::stable_sort(l->osszes_.begin(), l->osszes_.end(), [](const Dolgozo08& x, const Dolgozo08& y) {
        return Collation::hungarian().compare(x.nev, y.nev) < 0;
    });
    VEXO_TRY(l->lista());
    return l;
}

std::string Lista08::aktazon() const { return shell::ugyfel_azonosito(ws_); }

Status Lista08::set_honap(int ho) {
    if (ho < 1 || ho > 12) return Error(ErrorKind::Invalid, "Hibás hónap.");
    ho_ = ho;
    ws_.set_variable("honapy", Value(Decimal(ho)));
    return lista();
}

void Lista08::set_kilepettek_elrejtese(bool be) {
    rejt_ = be;
    (void)lista();
}

Status Lista08::lista() {
    lista_.clear();
    for (const Dolgozo08& d : osszes_) {
        if (ev_.kilepett_szuro && rejt_ && !d.kilepdat.is_empty() && d.kilepdat.year() <= evszam_ &&
            !(d.kilepdat.year() == evszam_ && d.kilepdat.month() >= ho_))
            continue;
        lista_.push_back(d);
    }
    return {};
}

std::vector<Sor08Lista> Lista08::bevallasok() const {
    std::vector<Sor08Lista> v;
    table::Cursor& c = t_->tabla(0);
    auto masik = c.again();
    if (!masik) return v;
    for (const auto& [fsorszam, recno] : t_->honap(ho_)) {
        if (!masik->go_to(recno).ok()) continue;
        auto g = [&](const char* f) { return szoveg(mezoje(&*masik, f)); };
        std::string nev;
        for (const std::string& s : {g("f011a"), g("f011av"), g("f011ak")})
            if (!s.empty()) nev += (nev.empty() ? "" : " ") + s;
        v.push_back({fsorszam, nev, g("f004a")});
    }
    return v;
}

std::string Lista08::rogzito_felirat(int sorsz) const {
    return van_bevallas(sorsz) ? "Adatok módosítása" : "Adatok rögzítése";
}

bool Lista08::elokeszit(const Dolgozo08& d) {
    table::Cursor* a = ws_.cursor("alkalm");
    if (!a || !a->go_to(d.recno).ok()) return false;
    (void)pozicional(ws_.cursor("ber"), kulcs("sorsz", d.sorsz, ho_));
    (void)pozicional(ws_.cursor("berjov"), kulcs("sorsz", d.sorsz, ho_));
    table::Cursor* ber = ws_.cursor("ber");
    const bool van_ber = ber && !ber->eof();
    if (!van_ber && !van_bevallas(d.sorsz)) {
        bool van_mv = false;
        if (table::Cursor* mv = ws_.cursor("alkmv")) {
            auto f = mv->locate(kulcs("azonosito", d.sorsz, ho_));
            van_mv = f && *f;
        }
        if (!van_mv &&
            !prompter_.question(shell::Ikon::Kerdes, "Hiba",
                                d.nev + " nevű alkalmazottnak nincs bér számfejtve " + shell::honap(ho_) +
                                    " hónapban! Ennek ellenére szeretne adatszolgáltatást készíteni?",
                                false))
            return false;
    }
    return true;
}

Status Lista08::torol(const Dolgozo08& d) {
    if (!prompter_.question(shell::Ikon::Kerdes, "Törlés",
                            "Biztosan törölni szeretné " + d.nev + " " + shell::honap(ho_) + " havi nyomtatványát?",
                            false))
        return Error(ErrorKind::Cancelled, "");
    return t_->torol(d.sorsz, ho_);
}

Result<Ceg08A> Lista08::ceg() const {
    auto u = shell::ugyfel_adatok(adatmappa_, aktazon());
    if (!u) return u.error();
    Ceg08A c;
    c.nev = u->nev;
    c.nev_t = u->nev_t;
    c.nev_v = u->nev_v;
    c.nev_k = u->nev_k;
    c.adoszam = u->adoszam;
    c.adoazon = u->adoazon;
    c.telefon = u->telefon;
    c.kapcsolat = u->kapcsolat;
    c.irsz = u->irsz;
    c.varos = u->varos;
    c.cim_ktnev = u->cim_ktnev;
    c.cim_hsz = u->cim_hsz;
    c.cim_ep = u->cim_ep;
    c.cim_lh = u->cim_lh;
    c.cim_em = u->cim_em;
    c.cim_ajto = u->cim_ajto;
    c.evas = u->evas;
    c.kivas = g_.kivasx;
    c.ktjelleg = u->ktjelleg.value_or("");  // none without the street-type table
    return c;
}

Result<Honap08A> Lista08::honap_a() const {
    Honap08A h;
    h.ev = evszam_;
    h.ho = ho_;
    if (const table::Cursor* b = ws_.cursor("ber")) {
        auto ber = b->again();
        if (!ber) return ber.error();
        tableexpr::CursorSource forras(*ber);
        std::unique_ptr<tableexpr::RelationSource> alkalm1, berstat1;
        if (const table::Cursor* a = ws_.cursor("alkalm")) {
            auto r = tableexpr::RelationSource::make(*a, {"sorsz"}, forras, {"sorsz"});
            if (!r) return r.error();
            alkalm1 = std::move(*r);
            if (const table::Cursor* s = ws_.cursor("berstat")) {
                auto q = tableexpr::RelationSource::make(*s, {"skod"}, *alkalm1, {"alkstat"});
                if (!q) return q.error();
                berstat1 = std::move(*q);
            }
        }
        VEXO_TRY(ber->go_top());
        auto egy = [&]() -> Status {
            const int ho = table::int_of(mezoje(&*ber, "ho"));
            if (ho == ho_) {
                h.tejado += szam(mezoje(&*ber, "tejado"));
                h.bkeho += szam(mezoje(&*ber, "bkeho"));
                h.bkeho2 += szam(mezoje(&*ber, "bkeho2"));
                h.abkeho2 += szam(mezoje(&*ber, "abkeho2"));
            }
            if (!ev_.a_kiva_szakkep || !(ho == ho_ || (ho_ == 12 && ho >= 1 && ho <= 12)) || !berstat1) return {};
            auto rec = berstat1->record();
            if (!rec) return rec.error();
            auto szk = rec->get("szakkep");
            if (!szk || szk->type() != ValueType::Logical || !szk->logical()) return {};
            h.atbnyj += szam(mezoje(&*ber, "atbnyj"));
            h.amvalljar += szam(mezoje(&*ber, "amvalljar"));
            return {};
        };
        while (!ber->eof()) {
            VEXO_TRY(egy());
            VEXO_TRY(ber->skip());
        }
    }
    auto honap_rekord = [&](const char* alias, std::initializer_list<std::pair<const char*, Decimal*>> mezok) -> Status {
        const table::Cursor* c = ws_.cursor(alias);
        if (!c) return {};
        auto r = rekordok(*c, "ho", Value(Decimal(ho_)),
                          {"szjaossz", "tbebt", "eho", "tbebp", "tbnyj", "madjossz", "madjossz2", "tbebt2"});
        if (!r) return r.error();
        if (r->empty()) return {};
        for (auto [f, cel] : mezok) *cel = szam(r->get(0, f));
        return {};
    };
    VEXO_TRY(honap_rekord("telber", {{"szjaossz", &h.telber_szja}, {"tbebt", &h.telber_tbebt}, {"tbebp", &h.telber_tbebp},
                                     {"tbnyj", &h.telber_tbnyj}, {"madjossz", &h.telber_madjossz},
                                     {"madjossz2", &h.telber_madjossz2}, {"tbebt2", &h.telber_tbebt2}}));
    // The company cars of the month, summed.
    if (const table::Cursor* c = ws_.cursor("caber")) {
        auto r = rekordok(*c, "ho", Value(Decimal(ho_)), {"szja", "eho", "madoijar"});
        if (!r) return r.error();
        h.auto_van = !r->empty();
        for (size_t i = 0; i < r->size(); ++i) {
            h.auto_szja += szam(r->get(i, "szja"));
            h.auto_eho += szam(r->get(i, "eho"));
            h.auto_madoijar += szam(r->get(i, "madoijar"));
        }
    }
    VEXO_TRY(honap_rekord("repiber", {{"szjaossz", &h.repi_szja}, {"eho", &h.repi_eho}}));
    return h;
}

Status Lista08::lap_a(shell::FileDialog& dialog, const shell::AbevBeallitas& abev) {
    const auto ceg = this->ceg();
    if (!ceg) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, ceg.error().message);
        return ceg.error();
    }
    if (const auto hiany = hianyzo08a(*ceg); !hiany.empty()) {
        prompter_.message(shell::Ikon::Figyelmeztetes, "Export", hiany08a(ev_, hiany));
        return Error(ErrorKind::Invalid, hiany08a(ev_, hiany));
    }
    auto path = dialog.save("File neve:", shell::fajlnevbe(shell::text::trim(aktazon()) + "_" + ev_.rovid + "a_" + shell::honap(ho_)),
                            "imp");
    if (!path) return Error(ErrorKind::Cancelled, "");
    auto h = honap_a();
    if (!h) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, h.error().message);
        return h.error();
    }
    if (Status st = lap08a(ev_, *ceg, *h).ment(*path); !st.ok()) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return st;
    }
    prompter_.message(shell::Ikon::Informacio, "Export", "Exportálás a megadott fájlba megtörtént!");
    if (!prompter_.question(shell::Ikon::Kerdes, ev_.a_kerdes_cim, ev_.a_kerdes, true)) return {};
    if (!ev_.a_lista) return shell::abevexport(*path, false, true, abev, prompter_);
    auto lista = shell::abev2006lista_ment(*path);
    if (!lista) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, lista.error().message);
        return lista.error();
    }
    return shell::abevexport(*lista, false, true, abev, prompter_);
}

Status Lista08::csoportos(const fs::path& mappa, const shell::AbevBeallitas& abev) {
    const auto fok = t_->honap(ho_);
    if (fok.empty()) {
        prompter_.message(shell::Ikon::Figyelmeztetes, "Exportálás", kNincsExport);
        return Error(ErrorKind::NotFound, "");
    }
    const auto hianyzik = azonosito_nelkuli_lapok(ev_, t_->mezok());
    if (!hianyzik.empty()) {
        prompter_.message(shell::Ikon::Figyelmeztetes, "Exportálás", azonosito_hiany(hianyzik));
        shell::mdf_felajanl(prompter_);
        return Error(ErrorKind::NotFound, "");
    }
    const auto ceg = this->ceg();
    if (!ceg) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, ceg.error().message);
        return ceg.error();
    }
    if (const auto hiany = hianyzo08a(*ceg); !hiany.empty()) {
        prompter_.message(shell::Ikon::Figyelmeztetes, "Exportálás", hiany08a(ev_, hiany));
        return Error(ErrorKind::Invalid, hiany08a(ev_, hiany));
    }
    // The month's declarations, each read once: the main record and its companions.
    std::vector<Rekord08> rekordok;
    rekordok.reserve(fok.size());
    const int n = t_->tablak();
    std::vector<std::optional<table::Cursor>> olvaso(static_cast<size_t>(n));
    std::vector<std::vector<std::pair<std::string, int>>> oszlop(static_cast<size_t>(n));  // each row's field, looked up once
    for (int i = 0; i < n; ++i) {
        auto a = t_->tabla(i).again();
        if (!a) return a.error();
        olvaso[size_t(i)].emplace(std::move(*a));
        for (const Mezo& m : t_->mezok(i))
            if (int c = olvaso[size_t(i)]->field_index(m.field_name); c >= 0)
                oszlop[size_t(i)].emplace_back(ev_.kulcs(i, m.field_name), c);
    }
    for (const auto& [fsorszam, recno] : fok) {
        Rekord08 r;
        r.fsorszam = fsorszam;
        for (int i = 0; i < n; ++i) {
            std::optional<uint32_t> rn = i == 0 ? std::optional<uint32_t>(recno) : t_->keres(i, fsorszam, ho_);
            if (!rn && i == ev_.julius_tabla) {
                // From July the year's July table's record is part of the declaration: one made by
                // an older version is left out; before July the missing record is appended now.
                if (ho_ >= 7) {
                    r.regi = true;
                    continue;
                }
                table::Cursor& t = t_->tabla(i);
                Status st = t.append({{"fsorszam", Value(Decimal(fsorszam))}, {"ho", Value(Decimal(ho_))}});
                if (st.ok()) st = t.write_back();
                if (!st.ok()) {
                    t.revert();
                    prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
                    return st;
                }
                t_->felvesz(i, fsorszam, ho_, t.recno());
                rn = t.recno();
                auto a = t.again();
                if (!a) return a.error();
                olvaso[size_t(i)].emplace(std::move(*a));
            }
            if (!rn) {
                r.hianyos = true;
                continue;
            }
            table::Cursor& c = *olvaso[size_t(i)];
            VEXO_TRY(c.go_to(*rn));
            const table::Record rec = c.record();
            for (const auto& [nev, col] : oszlop[size_t(i)]) {
                auto v = rec.get(col);
                if (!v) {
                    // A value that cannot be read is never written as empty.
                    prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, v.error().message);
                    return v.error();
                }
                r.m.set(nev, std::move(*v));
            }
        }
        rekordok.push_back(std::move(r));
    }
    std::vector<std::string> kihagyott, hibas;
    const auto szemelyek = szemelyek08(rekordok, kihagyott, ev_.koteg_rekordonkent);
    const std::string azon = shell::text::trim(aktazon());
    const std::string& cegnev = ceg->nev;
    const std::string a_fajl = (mappa / shell::impfajlnev({azon, ev_.rovid + "a", shell::honap(ho_)}, "imp")).string();
    auto h = honap_a();
    if (!h) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, h.error().message);
        return h.error();
    }
    // Every file of the batch and the list are one set, with one wait for the disk for all of
    // them: a failure leaves none of them.
    shell::ImpKeszlet keszlet;
    auto hozzaad = [&](const std::string& p, const shell::ImpFajl& f) -> Status {
        Status st = keszlet.hozzaad(p, f);
        if (!st.ok()) prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return st;
    };
    VEXO_TRY(hozzaad(a_fajl, lap08a(ev_, *ceg, *h)));
    size_t irt = 0;
    for (const Szemely08& sz : szemelyek) {
        // A declaration of its own file that cannot be written whole is named and left out.
        if (ev_.koteg_rekordonkent && (sz.rekordok[0]->hianyos || sz.rekordok[0]->regi)) {
            hibas.push_back(hibas08(ev_, sz.nev, ho_, sz.rekordok[0]->regi && !sz.rekordok[0]->hianyos));
            continue;
        }
        const std::string p =
            (mappa / shell::impfajlnev({azon, ev_.kod, sz.fajlnev_nev, sz.adoazon, shell::honap(ho_)}, "imp")).string();
        auto f = szemely08(ev_, t_->mezok(), sz, cegnev, ho_, hibas);
        if (!f) {
            prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, f.error().message);
            return f.error();
        }
        VEXO_TRY(hozzaad(p, *f));
        ++irt;
    }
    const std::string lista = (mappa / shell::impfajlnev({azon, ev_.rovid, shell::honap(ho_)}, "txt")).string();
    if (Status st = keszlet.ment(lista); !st.ok()) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return st;
    }
    for (const std::string& u : hibas) prompter_.message(shell::Ikon::Hiba, "Hibás nyomtatvány", u);
    if (!kihagyott.empty()) {
        std::string s;
        for (const std::string& n : kihagyott) s += "\n" + n;
        prompter_.message(shell::Ikon::Figyelmeztetes, "Exportálás",
                          "Az alábbi nyomtatványokon nincs kitöltve a magánszemély adóazonosító jele, ezért "
                          "kimaradtak az exportból:" + s);
    }
    prompter_.message(shell::Ikon::Informacio, "Export",
                      "Exportálás a megadott könyvtárba (" + mappa.string() + ") megtörtént (" +
                          std::to_string(irt) +
                          "db " + ev_.kod + " és 1db " + ev_.rovid +
                          "A fájl)! Minden alkalmazott külön fájlba került, melyek neve "
                          "tartalmazza az ÜGYFÉL AZONOSÍTÓJÁT, az ALKALMAZOTT NEVÉT és a hónapot!");
    if (!prompter_.question(shell::Ikon::Kerdes, "Importálás az ABEVJAVA-ba",
                            "Kívánja az elkészült importfájlokat automatikusan betölteni az ABEVJAVA programba?\n\n"
                            "(Ebben az esetben a " + ev_.rovid + "A és a " + ev_.kod +
                            " nyomtatványok importálásra kerülnek, és az ABEV-ben "
                            "egy kötegelt nyomtatványként jelennek meg, melyek az ABEVJAVA-ban még módosíthatóak, ill. "
                            "menthetőek.)",
                            true))
        return {};
    return shell::abevmultiexport(lista, abev, prompter_);
}

}  // namespace vexo::taxforms
