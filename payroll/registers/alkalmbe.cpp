#include "platform/core/wholefile.h"
#include "payroll/registers/alkalmbe.h"
#include "payroll/registers/alkalmbe_belso.h"

#include <cstdlib>

#include "payrollcore/loader/tables.h"
#include "platform/core/codepage.h"
#include "shell/controlsource.h"
#include "shell/fields.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/lockholder.h"
#include "shell/nyexport.h"
#include "shell/sajcontrol.h"

namespace vexo::payroll {

using shell::Elemek;
using shell::Ikon;
using shell::Megallas;
using shell::Mikor;
using shell::Torzs;
using shell::TorzsMezo;
using shell::Vezerlo;
using table::Cursor;
using table::OpenMode;

using namespace alkbelso;

std::string alkbelso::alkalm_tabla(const shell::Globals& g) {
    return (g.ktar.empty() ? std::string() : g.ktar + "/") + "alkalm.dbf";
}

Alkalmbe::Alkalmbe(const alk::Evmodul& ev) : ev_(ev) {}
Alkalmbe::~Alkalmbe() = default;

int Alkalmbe::ev_szam() const { return ev_.ev; }

table::Cursor* Alkalmbe::tabla(std::string_view alias) {
    auto it = tablak_.find(alias);
    return it == tablak_.end() ? nullptr : it->second.get();
}

int Alkalmbe::szam(std::string_view m) {
    Value v = t_->get(m);
    return v.is_numeric() ? int(v.as_decimal().to_int64().value_or(0)) : 0;
}

Date Alkalmbe::datum(std::string_view m) {
    Value v = t_->get(m);
    return v.type() == ValueType::Date ? v.date() : Date();
}

void Alkalmbe::jelez(const std::string& s) {
    if (t_->env().jelzes) t_->env().jelzes(s);
}

std::optional<std::pair<std::string, std::string>> Alkalmbe::kod_keres(Cursor* c, const char* kodmezo,
                                                                       const char* nevmezo, std::string_view kod) {
    auto n = ev_.kod_elotag ? elotaggal(c, kodmezo, nevmezo, kod) : keres(c, kodmezo, nevmezo, kod);
    if (!n) return std::nullopt;
    return std::pair{shell::text::trim(shell::field_text(*c, kodmezo)), shell::text::trim(*n)};
}

Result<std::unique_ptr<Alkalmbe>> Alkalmbe::open(const alk::Evmodul& ev, shell::TorzsKornyezet env) {
    std::unique_ptr<Alkalmbe> a(new Alkalmbe(ev));
    const std::string ktar = env.g.ktar;
    std::optional<Error> berbea_hiba;
    // The code tables that are there but cannot be read (cut short, damaged): told by name as
    // the register opens, not taken for missing ones.
    std::vector<std::string> serult;
    auto nyit = [&](const char* alias, std::string path, const char* tag) {
        auto c = Cursor::open((env.mappa / path).string(), OpenMode::Shared);
        if (!c) {
            if (std::string_view(alias) == "berbeall") berbea_hiba = c.error();
            else if (c.error().kind != ErrorKind::NotFound)
                serult.push_back("A(z) " + std::filesystem::path(path).filename().string() + " tábla nem olvasható: " +
                                 c.error().message);
            return;
        }
        if (tag) (void)c->set_order(tag);
        a->tablak_.emplace(alias, std::make_unique<Cursor>(std::move(*c)));
    };
    nyit("vallalk", "vallalk.dbf", nullptr);
    nyit("conf", "conf.dbf", nullptr);
    nyit("berstat", "berstat.dbf", "skod");
    nyit("nyp", "nyp.dbf", "sorsz");
    nyit("nypjck", "nypjck.dbf", "kod");
    nyit("nypjbk", "nypjbk.dbf", "kod");
    nyit("nypjvk", ktar + "/" + ev.nypjvk_tabla, "kod");
    nyit("feor", "feor.dbf", nullptr);
    nyit("alkmin", ev.alkmin_tabla, "kod");
    // The absence codes the ninth tab of 2007-2008 checks against.
    if (ev.gen != alk::Generacio::Uj) nyit("kiesokod", "kieso09.dbf", "kod");
    nyit("jogcim", ev.jogcim, "jckod");
    nyit("titulus", "titulus.dbf", nullptr);
    nyit("allampolg", ev.allampolg, nullptr);
    nyit("xx08jovt", ev.jovt, nullptr);
    if (!ev.szakedv.empty()) nyit("szakedv", ev.szakedv, nullptr);
    nyit("ktjelleg", "ktjelleg.dbf", nullptr);
    nyit("berbeall", ev.berbea, nullptr);
    if (Cursor* b = a->tabla("berbeall"); b && b->go_top().ok() && !b->eof()) {
        if (auto v = b->get("minimalber"); v && v->is_numeric()) a->minimalber_ = v->as_decimal();
        if (auto v = b->get("maxbsz"); v && v->is_numeric()) a->maxbsz_ = int(v->as_decimal().to_int64().value_or(15));
    }
    // A year whose register reads another year's settings (the years up to 2005 read 2006's)
    // proposes its own minimum wage, from the rule table; none there: no proposal.
    if (auto yt = year_tables(ev.ev); yt && shell::text::lower_ascii(yt->berbeall + ".dbf") != shell::text::lower_ascii(ev.berbea)) {
        auto f = berszabaly(env.mappa, years::szoveg(ev.ev), {"MINBER"});
        a->minimalber_ = f ? f->at("MINBER") : Decimal(0);
    }
    // The current client. The register is the employees' and opens without it: what reads the
    // client (a proposed address, the time-tracking file) reads it anew through the client's reader.
    if (Cursor* v = a->tabla("vallalk")) {
        std::string conf_id;
        if (Cursor* c = a->tabla("conf"); c && c->go_top().ok() && !c->eof()) conf_id = shell::field_text(*c, "aktazon");
        a->ugyfel_ = shell::text::trim(env.g.current_client(conf_id));
        if (Status st = shell::ugyfelre_all(*v, a->ugyfel_); !st && st.error().kind != ErrorKind::NotFound) return st.error();
    }
    a->leiras_epit();
    auto t = Torzs::open(a->leiras_, std::move(env));
    if (!t) return t.error();
    a->torzs_ = std::move(*t);
    a->t_ = a->torzs_.get();
    a->t_->lista().set_kereses(shell::Kereses::Index, "nev");
    a->rekord_mutat(*a->torzs_);
    // The year's payroll settings give New's base wage and the sick leave: a missing table is
    // told once here (the base wage then stays 0, the sick-leave button names it again).
    // A table that is there but cannot be read is told as such, not as a missing one.
    if (!a->tabla("berbeall"))
        a->t_->prompter().message(Ikon::Figyelmeztetes, "Figyelem!",
                                  berbea_hiba && berbea_hiba->kind != ErrorKind::NotFound
                                      ? "A(z) " + ev.berbea + " tábla nem olvasható: " + berbea_hiba->message
                                      : missing_table_message(std::filesystem::path(ev.berbea).stem().string()));
    for (const std::string& s : serult) a->t_->prompter().message(Ikon::Figyelmeztetes, "Figyelem!", s);
    return a;
}

// ---- the list ----

Status Alkalmbe::szures() {
    alk::Szuro sz = szuro_;
    Date ma = shell::today();
    t_->lista().set_szuro([sz, ma](const table::Record& r) { return alk::lathato(sz, alk_sor(r, 0).adat, ma); });
    VEXO_TRY(t_->ujraolvas());
    return t_->elso();
}

Status Alkalmbe::indul(std::string_view aktalknev) {
    const std::string nev = shell::text::trim(aktalknev);
    if (nev.empty()) return t_->elso();
    shell::Kodlista& l = t_->lista();
    for (int sor = 0; sor < l.sorok(); ++sor) {
        Value v = l.mezo(sor, "nev");
        if (v.is_text() && shell::text::trim(v.text()) == nev) return t_->lep(sor);
    }
    return t_->elso();
}

std::vector<AlkSor> Alkalmbe::lista_sorai() {
    std::vector<AlkSor> out;
    shell::Kodlista& l = t_->lista();
    auto view = t_->cursor().again();
    if (!view) return out;
    for (int sor = 0; sor < l.sorok(); ++sor) {
        if (!view->go_to(l.recno(sor)).ok()) continue;
        out.push_back(alk_sor(view->record(), l.recno(sor)));
    }
    return out;
}

// ---- captions ----

std::string Alkalmbe::start1_felirat() {
    if (kartya_felirat_) return kartya_felirat_->first;
    if (!ev_.start_felirat_extra.empty())
        return t_->logikai("startkare") ? ev_.start_felirat_extra[0] : ev_.start_felirat_egyeb[0];
    return t_->logikai("startkare") || t_->logikai("startkarb") ? "27 %-os adókedvezmény határideje:"
                                                                         : "17 %-os adókedvezmény határideje:";
}

std::string Alkalmbe::start2_felirat() {
    if (kartya_felirat_) return kartya_felirat_->second;
    if (!ev_.start_felirat_extra.empty())
        return t_->logikai("startkare") ? ev_.start_felirat_extra[1] : ev_.start_felirat_egyeb[1];
    if (t_->logikai("startkare")) return "17 %-os adókedvezmény határideje:";
    if (t_->logikai("startkarb")) return "";
    return "7 %-os adókedvezmény határideje:";
}

std::string Alkalmbe::alapber_felirat() {
    if (oraber()) return "Órabér:";
    for (auto& [mezo, felirat] : ev_.jogv_feliratok)
        if (mezo == "alapber") return felirat;
    return "Havi alapbér:";
}

std::string Alkalmbe::rehab_felirat() {
    return t_->logikai("tarsasvall") ? "&EV/Társas váll.-t megillető adókedv." : "Re&habilitációs kártya kedvezménye";
}

std::string Alkalmbe::statusz_nev() {
    auto n = keres(tabla("berstat"), "skod", "megnev", szoveg("alkstat"));
    return n ? *n : std::string();
}

// ---- new record ----

Result<Decimal> Alkalmbe::kovetkezo_sorsz() {
    Cursor& c = t_->cursor();
    auto view = c.again();
    if (!view) return view.error();
    view->set_show_deleted(true);
    VEXO_TRY(view->set_order(""));
    int64_t max = 0;
    Status lepes = view->go_top();
    for (; lepes.ok() && !view->eof(); lepes = view->skip()) {
        auto v = view->get("sorsz");
        if (v && v->is_numeric()) max = std::max<int64_t>(max, v->as_decimal().to_int64().value_or(0));
    }
    if (!lepes.ok()) return lepes.error();
    return Decimal(int64_t(std::max<int64_t>(int64_t(c.record_count()) + 1, max + 1)));
}

Status Alkalmbe::alapertekek(Torzs& t) {
    t_ = &t;
    szabalyban_ = true;
    const Decimal sorsz = Decimal(int64_t(t.cursor().record_count()) + 1);
    ideiglenes_torzsszam_ = shell::strzero(sorsz, 12);
    const table::FieldValues v = {
        {"sorsz", Value(sorsz)},          {"torzsszam", Value(ideiglenes_torzsszam_)},
        {"neme", N(1)},                   {ev_.allamp_mezo, Value(ev_.allamp_alap)},
        {ev_.nykod_mezo, T("0")},         {"vegzett", N(1)},
        {"alapszab", N(20)},              {"fizszab", N(20)},
        {"gyszab", N(0)},                 {"tanszab", N(0)},
        {"rendszab", N(0)},               {"betegszab", N(0)},
        {"jogvssz", T("001")},            {"jovtip", N(1)},
        {"alkstat", T("NA")},             {"tarsasvall", Value(false)},
        {"alapber", Value(minimalber_)},  {"napiora", N(8)},
        {"hetiora", N(40)},               {"alkmin", T("20")},
        {"nyktgmod", N(1)},               {"nyktgossz", N(0)},
        {"szfejtmod", N(1)},              {"mnypszaz", N(0)},
        {"mnypossz", N(0)},               {"mvkiegsz", N(0)},
        {"makiegsz", N(0)},               {"mnykod", T("0000")},
        {"nypjc", T("00")},               {"nypjv06", T("20")},
        {"nypjb", T("02")},               {"levsz1", N(0)},
        {"levo1", N(0)},                  {"levsz2", N(0)},
        {"levo2", N(0)},                  {"kifmod", N(1)},
        {"szakedvtip", T("00")},          {"szjamod", N(ev_.szjamod_alap)},
        {"eltszama", N(0)},               {"akteltsz", N(0)},
        {"cskosszeg", N(0)},              {"cskedvkod", N(0)},
        {"fixaakieg", N(0)},              {"atnjar", N(0)},
        {"adojov", Value(ev_.adojov)},    {"minjara", Value(false)},
        {"tevjelljov", N(0)},
    };
    for (auto& [f, val] : v)
        if (t.cursor().field_index(f) >= 0 &&
            std::find(ev_.jogv_nincs.begin(), ev_.jogv_nincs.end(), f) == ev_.jogv_nincs.end())
            VEXO_TRY(t.set(f, val));
    if (!ev_.jovt_mezo.empty() && t.cursor().field_index(ev_.jovt_mezo) >= 0)
        VEXO_TRY(t.set(ev_.jovt_mezo, Value(ev_.jovt_alap)));
    // The leave hours follow the rule days x daily hours from the start: 160 and 0.
    if (ev_.orak) {
        set("fizszabo", N(20 * 8));
        set("betegszabo", N(0));
    }
    (void)penztar_ellenorzes("mnykod", "mnynev");
    // New ticks the tax credit; its default status then keeps or unticks it.
    if (ev_.adojov && !adojov_engedett()) set("adojov", Value(false));
    egysz_szabaly();
    szabalyban_ = false;
    return {};
}

Status Alkalmbe::uj_kulcs(Torzs& t) {
    t_ = &t;
    auto sorsz = kovetkezo_sorsz();
    if (!sorsz) return sorsz.error();
    // The staff number follows while it holds the provisional default.
    if (szoveg("torzsszam") == ideiglenes_torzsszam_) VEXO_TRY(t.set("torzsszam", Value(shell::strzero(*sorsz, 12))));
    return t.set("sorsz", Value(*sorsz));
}

Status Alkalmbe::masolat() {
    Torzs& t = *t_;
    if (t.szerkeszt() || t.lista().sorok() == 0 || t.cursor().eof()) return {};
    Cursor& c = t.cursor();
    const uint32_t forras = c.recno();
    // The copy takes the next employment number, which has three digits: past 999 it would be
    // cut to its width and stored wrong, so the copy is refused before anything is written.
    if (!ev_.masolhato) return {};
    const std::string jvsz = alk::jogviszony_sorszam(
        std::to_string(std::atoi(shell::text::trim(t.szoveg("jogvssz")).c_str()) + 1));
    if (!regi() && jvsz.size() > 3)
        return Error(ErrorKind::Overflow, shell::text::trim(t.szoveg("nev")) + " jogviszony-sorszáma (" +
                                              shell::text::trim(t.szoveg("jogvssz")) +
                                              ") nem növelhető tovább, a másolat nem készült el.");
    if (!regi() && szam("alkktjell") > 999) {
        VEXO_TRY(c.lock_record(forras));
        Status st = c.set("alkktjell", N(0));
        if (st.ok()) st = c.write_back();
        if (!st.ok()) c.revert();
        c.unlock_record(forras);
        VEXO_TRY(st);
    }
    table::FieldValues values;
    for (int i = 0; i < c.schema().field_count(); ++i) {
        auto v = c.get(i);
        if (v) values.emplace_back(c.schema().field(i).name, *v);
    }
    VEXO_TRY(c.lock_append());
    auto sorsz = kovetkezo_sorsz();
    Status st = sorsz ? Status() : Status(sorsz.error());
    if (st.ok()) {
        for (auto& [f, v] : values) {
            const std::string kis = shell::text::lower_ascii(f);
            if (kis == "sorsz") v = Value(*sorsz);
            else if (regi() && kis == "nev") {
                // Up to 2009 the copy is stored at once under the name with "_" before it.
                const int i = c.field_index("nev");
                const size_t szeles = i >= 0 ? size_t(c.schema().field(i).width) : 30;
                std::u32string u = shell::text::to_u32("_" + shell::text::trim(v.is_text() ? v.text() : ""));
                if (u.size() > szeles) u.resize(szeles);
                v = Value(shell::text::to_utf8(u));
            } else if (!regi() && kis == "jogvssz") v = Value(jvsz);
        }
        st = c.append(values);
        if (st.ok()) st = c.write_back();
        if (!st.ok()) c.revert();
    }
    c.unlock_append();
    VEXO_TRY(st);
    VEXO_TRY(t.ujraolvas());
    auto found = c.locate([&](const table::Record& r) {
        auto v = r.get("sorsz");
        return v && v->is_numeric() && v->as_decimal() == *sorsz;
    });
    if (found && *found) (void)t.ugrik(c.recno());
    rekord_mutat(t);
    t.frissit();
    return {};
}

// ---- deletion ----

Status Alkalmbe::fuggok_torlese(Torzs& t) {
    t_ = &t;
    const Decimal sorsz = t.get("sorsz").is_numeric() ? t.get("sorsz").as_decimal() : Decimal(0);
    const std::string ktar = t.g().ktar;
    struct Fuggo {
        const char* tabla;
        const char* mezo;
        const char* nev;
    };
    std::vector<Fuggo> fuggok = {{regi() ? "ber.dbf" : "ber10.dbf", "sorsz", "leszámfejtett bérei"},
                                 {"kiesoido.dbf", "azonosito", "kieső idői"}};
    if (ev_.tavdijkorr) fuggok.push_back({"tavdijkorr.dbf", "sorsz", "távolléti díj korrekciói"});
    fuggok.push_back({"alkmv.dbf", "azonosito", "egyszerűsített foglalkoztatási adatai"});
    struct Nyitott {
        std::unique_ptr<Cursor> c;
        std::vector<uint32_t> sorok;
        const char* nev;
    };
    std::vector<Nyitott> nyitott;
    torlendo_.clear();
    auto elenged = [&] {
        for (auto& n : nyitott) {
            n.c->revert();
            for (uint32_t r : n.sorok) n.c->unlock_record(r);
        }
    };
    // Every row first locked: one that another user holds stops the deletion before anything goes.
    for (const Fuggo& f : fuggok) {
        auto c = Cursor::open((t.env().mappa / (ktar.empty() ? std::string() : ktar + "/") / f.tabla).string());
        if (!c) {
            if (c.error().kind == ErrorKind::NotFound) continue;
            elenged();
            return Error(c.error().kind, std::string("Az alkalmazott nem törölhető: a(z) ") + f.tabla +
                                             " nem nyitható meg: " + c.error().message);
        }
        if (c->field_index(f.mezo) < 0) continue;
        Nyitott n{std::make_unique<Cursor>(std::move(*c)), {}, f.nev};
        // The rows are deleted in the cursor's buffer: the frame writes them with the employee's
        // deletion as one unit.
        Status st = n.c->set_buffering(table::Buffering::TableOptimistic);
        if (st.ok()) st = n.c->go_top();
        for (; st.ok() && !n.c->eof(); st = n.c->skip()) {
            auto v = n.c->get(f.mezo);
            if (v && v->is_numeric() && v->as_decimal() == sorsz) n.sorok.push_back(n.c->recno());
        }
        if (!st.ok()) {
            elenged();
            return st.error();
        }
        nyitott.push_back(std::move(n));
        Nyitott& last = nyitott.back();
        for (size_t i = 0; i < last.sorok.size(); ++i) {
            if (auto lk = last.c->lock_record(last.sorok[i]); !lk.ok()) {
                last.sorok.resize(i);
                elenged();
                return Error(lk.error().kind,
                             std::string("Az alkalmazott (") + t.szoveg("nev") + ") " + f.nev +
                                 " között van olyan, amelyen most más felhasználó dolgozik, ezért az alkalmazott nem "
                                 "törölhető. Próbálja meg később!");
            }
        }
    }
    for (auto& n : nyitott) {
        for (uint32_t r : n.sorok) {
            Status st = n.c->go_to(r);
            if (st.ok()) st = n.c->delete_record();
            if (!st.ok()) {
                elenged();
                return Error(st.error().kind, std::string("Az alkalmazott ") + n.nev +
                                                  " törlése nem sikerült: " + st.error().message);
            }
        }
    }
    for (auto& n : nyitott) torlendo_.push_back(std::move(n.c));
    return {};
}

std::vector<Cursor*> Alkalmbe::torlendok() {
    std::vector<Cursor*> v;
    for (auto& c : torlendo_) v.push_back(c.get());
    return v;
}

void Alkalmbe::torles_vege(bool torolve) {
    // Refused: the rows stay as they are (nothing of them was written); the locks go with the cursors.
    if (!torolve)
        for (auto& c : torlendo_) c->revert();
    torlendo_.clear();
}

// ---- the rules of the tabs ----

void Alkalmbe::szabiossz() {
    const int ossz = szam("alapszab") + szam("gyszab") + szam("tanszab") + szam("rendszab");
    set("fizszab", N(ossz));
    orak("fizszabo", ossz);
}

// An hour total follows the days by the daily hours.
void Alkalmbe::orak(const char* mezo, int napok) {
    if (!ev_.orak) return;
    const int napiora = szam("napiora");
    kovet(mezo, int64_t(napok) * napiora,
          std::string_view(mezo) == "fizszabo" ? "A fizetett szabadság óraszáma" : "A betegszabadság óraszáma",
          std::to_string(napok) + " nap × " + std::to_string(napiora) + " óra");
}

// A figure that follows others. One wider than its field is not written: the field goes back
// to what it held before the box was typed in, and the user is told when the box is left (not
// at each key, while the text is still being typed).
void Alkalmbe::kovet(const char* mezo, int64_t ertek, const std::string& mi, const std::string& szamitas) {
    if (t_->set(mezo, N(ertek)).ok() || gepelesben_) return;
    if (auto it = visszaallit_.ertekek.find(mezo); it != visszaallit_.ertekek.end()) set(mezo, it->second);
    Cursor& c = t_->cursor();
    const int i = c.field_index(mezo);
    const int szeles = i >= 0 ? c.schema().field(i).width : 0;
    t_->prompter().message(Ikon::Figyelmeztetes, "Hibás érték",
                           mi + " (" + szamitas + " = " + std::to_string(ertek) + " óra) nem fér el: legfeljebb " +
                               std::string(size_t(std::max(szeles, 1)), '9') + " óra lehet.\n\nA mezőben " +
                               std::to_string(szam(mezo)) +
                               " óra maradt; javítsa a beírt adatot, vagy írja be az értéket közvetlenül!");
}

void Alkalmbe::egybecim() {
    alk::MunkahelyCim c;
    c.kozterulet = szoveg("alkktnev");
    if (Cursor* kt = tabla("ktjelleg")) {
        const int k = szam("alkktjell");
        auto found = kt->locate([&](const table::Record& r) {
            auto v = r.get("kod");
            return v && v->is_text() && std::atoi(shell::text::trim(v->text()).c_str()) == k && k != 0;
        });
        if (found && *found) c.jelleg = shell::field_text(*kt, "ktjelleg");
    }
    c.hsz = szoveg("alkhsz");
    c.ep = szoveg("alkep");
    c.lh = szoveg("alklh");
    c.em = szoveg("alkem");
    c.ajto = szoveg("alkajto");
    set("alkcim", Value(alk::egybecim(c, ev_.cim_lepesenkent)));
}

bool Alkalmbe::onallo_jovedelem() {
    if (ev_.onallo_jovt.empty() || ev_.jovt_mezo.empty()) return szam("jovtip") == 4;
    return shell::text::trim(szoveg(ev_.jovt_mezo)) == ev_.onallo_jovt;
}

void Alkalmbe::onallo_szabaly() {
    if (ev_.onallo_jovt.empty() || ev_.jovt_mezo.empty() || onallo_jovedelem()) return;
    set("nyktgmod", N(1));
    set("nyktgossz", N(0));
    set("otjc1", T(""));
    set("otjm1", T(""));
}

void Alkalmbe::minjara_szabaly() {
    const bool tag = t_->logikai("tarsasvall"), min = t_->logikai("minjara");
    if (!tag || min) {
        set("masikvasz", T(""));
        set("masikvall", T(""));
    }
    if (!(tag && min)) set("tevjelljov", N(0));
}

void Alkalmbe::egysz_szabaly() {
    // The employment quality sets the income type of the years that map it (in edit mode only).
    if (t_->szerkeszt() && !ev_.jovt_mezo.empty() && t_->cursor().field_index(ev_.jovt_mezo) >= 0)
        if (auto j = alk::minoseg_jovt(ev_, szoveg("alkmin"), szoveg(ev_.jovt_mezo))) {
            set(ev_.jovt_mezo, Value(*j));
            onallo_szabaly();
        }
    const bool egysz = szoveg("alkmin") == "60";
    t_->lap_engedelyez(alk::kEgyszfogl, egysz);
    if (!egysz || !t_->szerkeszt() || szam("alkmvtip") != 0) return;
    set("alkmvtip", N(6));
    set("alkmbertip", N(2));
    set("alkmnap", N(5));
    set("alkmido", N(8));
    set("alkmber", N(0));
    set("alkomido", N(0));
    // The client's seat as the place of work, proposed where the client is there to read.
    Cursor* v = tabla("vallalk");
    if (auto ugyfel = v ? shell::ugyfel_adatai(*v, ugyfel_) : Result<shell::NyAdatok>(Error(ErrorKind::NotFound, "")); ugyfel) {
        using U = shell::NyAdatok;
        const U& u = *ugyfel;
        const std::pair<const char*, std::string U::*> cim[] = {{"alkirsz", &U::irsz},     {"alkvaros", &U::varos},
                                                                {"alkktnev", &U::cim_ktnev}, {"alkhsz", &U::cim_hsz},
                                                                {"alkep", &U::cim_ep},       {"alklh", &U::cim_lh},
                                                                {"alkem", &U::cim_em},       {"alkajto", &U::cim_ajto},
                                                                {"alkcim", &U::cim}};
        for (auto [to, from] : cim) set(to, Value(u.*from));
        set("alkktjell", N(std::atoi(u.cim_ktjell.c_str())));
    }
}

bool Alkalmbe::statusz_ellenorzes() {
    const std::string k = szoveg("alkstat");
    if (k.empty()) {
        set("alkstat", T("NA"));
        return true;
    }
    if (keres(tabla("berstat"), "skod", "megnev", k)) {
        // The tax credit only where the status allows it: a status without it unticks the box.
        if (ev_.adojov && !adojov_engedett()) set("adojov", Value(false));
        return true;
    }
    t_->prompter().message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező kód!!");
    set("alkstat", T(""));
    return false;
}

bool Alkalmbe::alkmin_ellenorzes(bool) {
    egysz_szabaly();
    const std::string k = szoveg("alkmin");
    // The default code is accepted even where the table lacks it, so the cursor is never trapped.
    if (k.empty() || k == "20") {
        set("alkmin", T("20"));
        egysz_szabaly();
        return true;
    }
    if (auto n = kod_keres(tabla("alkmin"), "kod", "megnev", k)) {
        jelez(n->first + " - " + n->second);
        return true;
    }
    t_->prompter().message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező alkalmazás minősége kód!");
    set("alkmin", T("20"));
    egysz_szabaly();
    return false;
}

bool Alkalmbe::penztar_ellenorzes(const char* kod, const char* nev) {
    const std::string k = szoveg(kod);
    if (k.empty()) {
        set(nev, T(""));
        return true;
    }
    auto n = kod_keres(tabla("nyp"), "sorsz", "nev", k);
    if (n) {
        set(nev, Value(n->second));
        return true;
    }
    t_->prompter().message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező nyugdíjpénztár kód!");
    set(kod, T(""));
    set(nev, T(""));
    return false;
}

bool Alkalmbe::visszakod_ellenorzes(const char* mezo) {
    struct K {
        const char* mezo;
        const char* alap;
        const char* tabla;
        const char* uzenet;
    };
    static const K kodok[] = {{"nypjv06", "20", "nypjvk", "Nem létező jogviszonykód!"},
                              {"nypjc", "00", "nypjck", "Nem létező jogcímkód kód!"},
                              {"nypjb", "02", "nypjbk", "Nem létező jogcímkód kód!"}};
    for (const K& k : kodok) {
        if (std::string_view(k.mezo) != mezo) continue;
        const std::string v = szoveg(mezo);
        if (v.empty() || v == k.alap) {
            // The default is accepted even where the table lacks it.
            set(mezo, T(k.alap));
            return true;
        }
        if (auto n = kod_keres(tabla(k.tabla), "kod", "megnev", v)) {
            jelez(n->first + " - " + n->second);
            return true;
        }
        t_->prompter().message(Ikon::Figyelmeztetes, "Hiba!", k.uzenet);
        set(mezo, T(k.alap));
        return false;
    }
    return true;
}

bool Alkalmbe::levonas_ellenorzes(int sor) {
    const std::string s = std::to_string(sor);
    const std::string jc = "levjc" + s, jn = "levjn" + s, lo = "levo" + s, lsz = "levsz" + s;
    auto urit = [&] {
        set(jc, T(""));
        set(jn, T(""));
        set(lo, N(0));
        set(lsz, N(0));
    };
    const std::string k = szoveg(jc);
    if (k.empty()) {
        urit();
        return true;
    }
    Cursor* j = tabla("jogcim");
    auto n = keres(j, "jckod", "megnev", k);
    if (!n) {
        t_->prompter().message(Ikon::Figyelmeztetes, "Hiba!", "Nem létező kód!!");
        urit();
        return false;
    }
    if (shell::field_int(*j, "jc") != 3) {
        t_->prompter().message(Ikon::Figyelmeztetes, "Hiba!", "Ez a jogcím itt nem használható, válasszon másikat!");
        urit();
        return false;
    }
    set(jn, Value(*n));
    return true;
}

bool Alkalmbe::otjc_ellenorzes() {
    const std::string k = szoveg("otjc1");
    if (k.empty()) {
        set("otjm1", T(""));
        return true;
    }
    Cursor* j = tabla("jogcim");
    auto n = keres(j, "jckod", "megnev", k);
    const char* hiba = !n ? "Nem létező kód!!"
                          : shell::field_int(*j, "jc") != 6 ? "Ez a jogcím itt nem használható, válasszon másikat!"
                                                           : nullptr;
    if (hiba) {
        t_->prompter().message(Ikon::Figyelmeztetes, "Hiba!", hiba);
        set("otjc1", T(""));
        set("otjm1", T(""));
        return false;
    }
    set("otjm1", Value(*n));
    return true;
}

void Alkalmbe::jovtip_valasztva() {
    const int jt = szam("jovtip");
    set("alkmin", Value(alk::jovtip_alkmin(jt, szoveg("alkmin"))));
    egysz_szabaly();
    if ((ev_.onallo_jovt.empty() || ev_.jovt_mezo.empty()) && jt != 4) {
        set("nyktgmod", N(1));
        set("nyktgossz", N(0));
        set("otjc1", T(""));
        set("otjm1", T(""));
    }
}

void Alkalmbe::hataridok() {
    alk::Kartya k = t_->logikai("startkarb")   ? alk::Kartya::Bonusz
                    : t_->logikai("startkare") ? alk::Kartya::Extra
                    : t_->logikai("startkarp") ? alk::Kartya::Plusz
                    : t_->logikai("startkar")  ? alk::Kartya::Start
                                                   : alk::Kartya::Nincs;
    if (k == alk::Kartya::Nincs) return;
    auto h = alk::start_hataridok(k, ev_.diplomas && szam("vegzett") == 3, datum("startkez"), datum("starterv"));
    if (!h) return;
    set("start1kat", Value(h->elso));
    set("start2kat", Value(k == alk::Kartya::Bonusz ? Date() : h->masodik));
}

void Alkalmbe::kartya_valasztva(std::string_view mezo) {
    static const char* const kartyak[] = {"startkar", "startkarp", "startkare", "startkarb"};
    if (t_->logikai(mezo)) {
        for (const char* k : kartyak)
            if (mezo != k) set(k, Value(false));
        if (mezo == "startkarb") set("start2kat", Value(Date()));
        // 2010: a card needs the entry date first, and a tick computes no deadline.
        if (ev_.kartya_belepes && datum("belepdat").is_empty()) return belepes_kell(mezo);
        for (size_t i = 0; i < std::size(kartyak) && i < ev_.kartya_feliratok.size(); ++i)
            if (mezo == kartyak[i]) kartya_felirat_ = ev_.kartya_feliratok[i];
        if (ev_.kartya_belepes) return;
    } else {
        for (const char* f : {"startkez", "start1kat", "start2kat", "starterv"}) set(f, Value(Date()));
        if (ev_.kartya_belepes) return;
    }
    hataridok();
}

void Alkalmbe::belepes_kell(std::string_view mezo) {
    t_->prompter().message(Ikon::Figyelmeztetes, "Hiba", "Először töltse ki a belépés dátumát!");
    set(mezo, Value(false));
    t_->fokusz_ker({alk::kJogviszony, "belepdat"});
}

void Alkalmbe::jarkedv_valasztva() {
    if (!t_->logikai("jarkedv")) {
        set("jarkedvdat", Value(Date()));
        set("jarkedvo", N(0));
        return;
    }
    if (ev_.jarkedv_belepes && datum("belepdat").is_empty()) {
        belepes_kell("jarkedv");
        return;
    }
    set("jarkedvdat", Value(alk::jarkedv_vege(datum("belepdat"))));
    set("jarkedvo", Value(Decimal(alk::jarkedv_alap(minimalber_, szam("hetiora")))));
}

void Alkalmbe::valtozott(Torzs& t, std::string_view f) {
    t_ = &t;
    if (szabalyban_) return;
    if (!gepelesben_) {
        // Left: the hours from before its first key, for a product that does not fit.
        visszaallit_ = gepeles_elott_.doboz == f ? std::move(gepeles_elott_) : Elotte{};
        gepeles_elott_ = {};
    }
    visszatart_.clear();
    auto tart = [&](bool ok) {
        if (!ok) visszatart_ = std::string(f);
    };
    if (f == "nev_t" || f == "nev_v" || f == "nev_k")
        set("nev", Value(alk::nev_osszeallit(szoveg("nev_t"), szoveg("nev_v"), szoveg("nev_k"))));
    else if (f == "alapszab" || f == "gyszab" || f == "tanszab" || f == "rendszab") szabiossz();
    else if (f == "betegszab") orak("betegszabo", szam("betegszab"));
    else if (f == "napiora") {
        kovet("hetiora", 5 * szam("napiora"), "A heti munkaidő", "5 × " + std::to_string(szam("napiora")) + " óra");
        orak("fizszabo", szam("fizszab"));
        orak("betegszabo", szam("betegszab"));
    } else if (f == ev_.allamp_mezo) {
        const std::string k = szoveg(f);
        if (!k.empty()) {
            auto n = keres(tabla("allampolg"), "kod", "megnev", k);
            jelez(n ? k + " - " + *n : std::string("A megadott kód nem szerepel a nyilvántartásban!"));
        }
    } else if (!ev_.jovt_mezo.empty() && f == ev_.jovt_mezo) {
        // The year's fallback row is taken even where the table lacks it, so the box never traps
        // the cursor on the default.
        const std::string k = shell::text::trim(szoveg(f));
        if (!k.empty()) {
            auto n = kod_keres(tabla("xx08jovt"), "kod", "megnev", k);
            if (n) jelez(n->first + " - " + n->second);
            else if (k != ev_.jovt_alap) jelez("A megadott kód nem szerepel a nyilvántartásban!");
        }
        onallo_szabaly();
    } else if (ev_.feor93 && f == "feor") {
        const std::string k = szoveg("feor");
        if (!k.empty()) {
            auto n = keres(tabla("feor"), "feor", "munkakor", k);
            jelez(n ? k + " - " + *n : std::string("A megadott FEOR szám nem szerepel a nyilvántartásban!"));
        }
    } else if (f == "jovtip") jovtip_valasztva();
    else if (f == "alkmin") egysz_szabaly();
    else if (f == "alkstat") tart(statusz_ellenorzes());
    else if (f == "otjc1") tart(otjc_ellenorzes());
    else if (f == "feor08") {
        const std::string k = szoveg("feor08");
        if (!k.empty()) {
            auto n = keres(tabla("feor"), "feor08", "munkakor08", k);
            jelez(n ? k + " - " + *n : std::string("A megadott FEOR-08 szám nem szerepel a nyilvántartásban!"));
        }
    } else if (ev_.minjara_mindenkinek && (f == "tarsasvall" || f == "minjara" || f == "hetiora")) {
        minjara_szabaly();
    } else if (f == "tarsasvall") {
        if (!t.logikai("tarsasvall")) {
            for (const char* b : {"csakjar", "minjara", "gminjara"}) set(b, Value(false));
            set("masikvasz", T(""));
            set("masikvall", T(""));
        }
    } else if (f == "minjara" && t.logikai("minjara")) set("gminjara", Value(false));
    else if (f == "gminjara" && t.logikai("gminjara")) set("minjara", Value(false));
    else if (f == "nyktgmod") {
        if (szam("nyktgmod") < 3) set("nyktgossz", N(0));
    } else if (f == "nypjv06" || f == "nypjc" || f == "nypjb") tart(visszakod_ellenorzes(std::string(f).c_str()));
    else if (penztar_levonas_szabaly(t, f)) {
    }
    else if (f == "startkar" || f == "startkarp" || f == "startkare" || f == "startkarb") kartya_valasztva(f);
    else if (f == "jarkedv" && !ev_.jarkedv_felirat.empty()) jarkedv_valasztva();
    else if (f == "jarkedvo" && !ev_.jarkedv_felirat.empty()) {
        if (datum("belepdat").is_empty()) {
            t.prompter().message(Ikon::Figyelmeztetes, "Adathiba", "Először töltse ki a belépés dátumát!");
            set("jarkedvo", N(0));
            t.fokusz_ker({alk::kJogviszony, "belepdat"});
        }
    }
    else if (f == "startkez" || f == "vegzett") hataridok();
    else if (f == "starterv") {
        if (datum("startkez").is_empty() && !datum("starterv").is_empty()) {
            t.prompter().message(Ikon::Figyelmeztetes, "Adathiba", "Először töltse ki az érvényesség kezdetét!");
            set("starterv", Value(Date()));
            t.fokusz_ker({alk::kKedv, "startkez"});
        } else hataridok();
    } else if (f == "karrierhid" || f == "reszmkedv" || f == "rehabkar") {
        static const std::map<std::string, std::pair<const char*, const char*>, std::less<>> idoszak = {
            {"karrierhid", {"karkedvtol", "karkedvig"}}, {"reszmkedv", {"rmkedvtol", "rmkedvig"}},
            {"rehabkar", {"rbkedvtol", "rbkedvig"}}};
        if (!t.logikai(f)) {
            auto [tol, ig] = idoszak.at(std::string(f));
            set(tol, Value(Date()));
            set(ig, Value(Date()));
        }
    } else if (f == "szakedvtip") {
        if (szoveg("szakedvtip") == "00" || szoveg("szakedvtip").empty()) {
            set("m13kedvtol", Value(Date()));
            set("m13kedvig", Value(Date()));
        }
        if (szoveg("szakedvtip") != "10" && t.cursor().field_index("szk10kieg") >= 0) set("szk10kieg", Value(false));
    } else if (f == "eltszama" || f == "akteltsz") {
        set("cskosszeg", Value(Decimal(alk::csalad_plafon(ev_, szam("eltszama"), szam("akteltsz")))));
        if (f == "akteltsz") set("cskedvkod", N(szam("akteltsz") > 0 ? 1 : 0));
        if (szam("cskosszeg") == 0 && ev_.csaljkedv) set("csaljkedv", Value(false));
    } else if (f == "cskosszeg") {
        if (szam("cskosszeg") == 0 && ev_.csaljkedv) set("csaljkedv", Value(false));
    } else if (f == "szjamod") {
        if (ev_.fixaakieg && szam("szjamod") != 5) set("fixaakieg", N(0));
    } else if (f == "fogyatek" || f == "gyedmv" || f == "gyesmv") {
        static const std::map<std::string, std::pair<const char*, const char*>, std::less<>> datumok = {
            {"fogyatek", {"fogykezd", "fogyveg"}}, {"gyedmv", {"gyedmvtol", "gyedmvig"}}, {"gyesmv", {"gyesmvtol", "gyesmvig"}}};
        if (!t.logikai(f)) {
            auto [a, b] = datumok.at(std::string(f));
            set(a, Value(Date()));
            set(b, Value(Date()));
        }
    } else if (f == "alkktnev" || f == "alkktjell" || f == "alkhsz" || f == "alkep" || f == "alklh" || f == "alkem" ||
               f == "alkajto")
        egybecim();
    visszaallit_ = {};  // only for the rules of the field just left
    engedelyezes(t);
}

// A name part left: the name it makes, when wider than the register's name column, is told as
// it is kept (the column holds its start), never cut without a word.
void Alkalmbe::nev_hossz() {
    const std::string egesz = alk::nev_osszeallit(szoveg("nev_t"), szoveg("nev_v"), szoveg("nev_k"));
    const int i = t_->cursor().field_index("nev");
    if (i < 0) return;
    const int szeles = t_->cursor().schema().field(i).width;
    int betuk = 0;
    for (unsigned char c : egesz) betuk += (c & 0xC0) != 0x80;
    if (betuk <= szeles) return;
    t_->prompter().message(Ikon::Figyelmeztetes, "Figyelem!",
                           "A név (" + egesz + ") " + std::to_string(betuk) + " karakter, az alkalmazott neve mezőben (" +
                               t_->cursor().schema().file_name() + " nev) legfeljebb " + std::to_string(szeles) +
                               " karakter fér el: a listákon és a nyomtatványokon így szerepel: " + szoveg("nev"));
}

bool Alkalmbe::elhagyva(Torzs& t, std::string_view f) {
    t_ = &t;
    if (!visszatart_.empty() && visszatart_ == f) {
        visszatart_.clear();
        return false;
    }
    if (f == "nev_t" || f == "nev_v" || f == "nev_k") nev_hossz();
    if (f == "alkmin") return alkmin_ellenorzes(true);
    if (f == "alkstat" && szoveg("alkstat").empty()) return statusz_ellenorzes();
    if (f == "nypjv06" || f == "nypjc" || f == "nypjb") {
        if (szoveg(f).empty()) return visszakod_ellenorzes(std::string(f).c_str());
        return true;
    }
    if (f == "jogvssz") set("jogvssz", Value(alk::jogviszony_sorszam(szoveg("jogvssz"))));
    if (f == "nyptbatlep" && ev_.nyptbatlep) {
        auto d = alk::atlepes_datum(ev_szam(), datum("nyptbatlep"));
        if (!d.elfogadva) {
            t.prompter().message(Ikon::Figyelmeztetes, "Hibás dátum", d.uzenet);
            set("nyptbatlep", Value(d.ertek));
            return false;
        }
    }
    if (f == "kilepdat") {
        auto j = alk::kilepesi_javaslat(ev_szam(), szoveg("alkmin"), datum("szulido"), datum("belepdat"),
                                        datum("kilepdat"));
        if (j && *j != szam("alapszab") &&
            t.prompter().question(Ikon::Informacio, "Fizetett szabadság",
                                  "Az időarányosan járó alapszabadság: " + std::to_string(*j) +
                                      " nap\n\nMódosítsuk a fizetett szabadságok számát?",
                                  true)) {
            set("alapszab", N(*j));
            szabiossz();
            t.fokusz_ker({alk::kSzem2, "alapszab"});
        }
    }
    if (f == "eltszama" && szam("eltszama") < szam("akteltsz")) {
        set("akteltsz", N(szam("eltszama")));
        set("cskosszeg", Value(Decimal(alk::csalad_plafon(ev_, szam("eltszama"), szam("akteltsz")))));
    }
    if (f == "eltszama" && szam("eltszama") == 0) set("cskedvkod", N(0));
    if (f == "akteltsz" && szam("akteltsz") > szam("eltszama")) {
        set("eltszama", N(szam("akteltsz")));
        set("cskosszeg", Value(Decimal(alk::csalad_plafon(ev_, szam("eltszama"), szam("akteltsz")))));
    }
    if (f == "akteltsz" && szam("akteltsz") == 0) set("cskedvkod", N(0));
    if (f == "cskosszeg") {
        const int64_t plafon = alk::csalad_plafon(ev_, szam("eltszama"), szam("akteltsz"));
        if (szam("cskosszeg") > plafon &&
            !t.prompter().question(Ikon::Figyelmeztetes, "Hibás érték",
                                   "A megadott érték az eltartottak száma alapján nem lehet nagyobb " +
                                       std::to_string(plafon) + " Ft-nál! Folytassuk?",
                                   false)) {
            set("cskosszeg", Value(Decimal(plafon)));
            engedelyezes(t);
            return false;
        }
        if (!ev_.cskedvkod) {
        } else if (szam("cskosszeg") == 0) set("cskedvkod", N(0));
        else if (szam("cskedvkod") == 0) {
            t.prompter().message(Ikon::Kerdes, "Családi kedvezmény",
                                 "Ha van nyilatkozat szerint figyelembe vett családi kedvezmény, állítsa be, hogy "
                                 "megosztva vagy megosztás nélkül szeretné figyelembe venni!");
            set("cskedvkod", N(1));
        }
    }
    engedelyezes(t);
    return true;
}

// ---- display and enabling ----

void Alkalmbe::rekord_mutat(Torzs& t) {
    t_ = &t;
    if (regi()) return engedelyezes_09(t);
    egysz_szabaly();
    engedelyezes(t);
}

void Alkalmbe::engedelyezes(Torzs& t) {
    t_ = &t;
    const bool e = t.szerkeszt();
    const int jt = szam("jovtip");
    const bool onallo = onallo_jovedelem();
    for (const char* f : {"nyktgmod", "nyktgossz", "otjc1", "otjm1"}) t.mutat(f, onallo || ev_.onallo_mindig);
    t.mutat("szfejtmod", jt == 1);
    t.engedelyez("nyktgmod", e && onallo);
    t.engedelyez("otjc1", e && onallo);
    t.engedelyez("nyktgossz", e && onallo && szam("nyktgmod") >= 3);
    const bool tag = t.logikai("tarsasvall");
    for (const char* f : {"csakjar", "minjara", "gminjara", "masikvasz", "masikvall"}) t.engedelyez(f, e && tag);
    if (ev_.minjara_mindenkinek) {
        const bool min = t.logikai("minjara");
        t.engedelyez("minjara", e);
        t.engedelyez("tevjelljov", e && tag && min);
        t.engedelyez("masikvasz", e && tag && !min);
        t.engedelyez("masikvall", e && tag && !min);
    }
    const bool bonusz = t.logikai("startkarb");
    const bool kartya = t.logikai("startkar") || t.logikai("startkarp") || t.logikai("startkare");
    for (const char* f : {"startkez", "start1kat", "starterv"}) t.engedelyez(f, e && (kartya || bonusz));
    t.engedelyez("start2kat", e && kartya);
    t.mutat("start2kat", !bonusz);
    for (auto [box, tol, ig] : {std::tuple{"karrierhid", "karkedvtol", "karkedvig"},
                                std::tuple{"reszmkedv", "rmkedvtol", "rmkedvig"},
                                std::tuple{"rehabkar", "rbkedvtol", "rbkedvig"}}) {
        const bool on = e && t.logikai(box);
        t.engedelyez(tol, on);
        t.engedelyez(ig, on);
    }
    const std::string tip = szoveg("szakedvtip");
    const bool tovabbi = !tip.empty() && tip != "00";
    t.engedelyez("m13kedvtol", e && tovabbi);
    t.engedelyez("m13kedvig", e && tovabbi);
    if (ev_.szk10kieg) {
        t.mutat("szk10kieg", tip == "10");
        t.engedelyez("szk10kieg", e && tip == "10");
    }
    const std::pair<const char*, std::pair<const char*, const char*>> datumok[] = {
        {"fogyatek", {"fogykezd", "fogyveg"}}, {"gyedmv", {"gyedmvtol", "gyedmvig"}}, {"gyesmv", {"gyesmvtol", "gyesmvig"}}};
    for (auto& [box, d] : datumok) {
        t.engedelyez(d.first, e && t.logikai(box));
        t.engedelyez(d.second, e && t.logikai(box));
    }
    if (ev_.csaljkedv) t.engedelyez("csaljkedv", e && szam("cskosszeg") > 0);
    if (ev_.fixaakieg) t.engedelyez("fixaakieg", e && szam("szjamod") == 5);
    if (!ev_.jarkedv_felirat.empty()) {
        t.engedelyez("jarkedvdat", e && t.logikai("jarkedv"));
        t.engedelyez("jarkedvo", e && t.logikai("jarkedv"));
    }
    if (ev_.vegzett_lap == alk::kKedv)
        t.engedelyez("vegzett", e && (t.logikai("startkar") || t.logikai("startkarp") || t.logikai("startkare")));
    if (ev_.adojov) t.engedelyez("adojov", e && adojov_engedett());
    t.lap_engedelyez(alk::kEgyszfogl, szoveg("alkmin") == "60");
}

// ---- save ----

std::optional<Megallas> Alkalmbe::mentesi_ellenorzes(Torzs& t) {
    t_ = &t;
    alk::MentesiAdatok a;
    a.startkar = t.logikai("startkar");
    a.startkarp = t.logikai("startkarp");
    a.startkare = t.logikai("startkare");
    a.startkarb = t.logikai("startkarb");
    a.karrierhid = t.logikai("karrierhid");
    a.szadokedv = ev_.szadokedv && t.logikai("szadokedv");
    a.jarkedv = t.logikai("jarkedv");
    a.tarsasvall = t.logikai("tarsasvall");
    a.szakedvtip = szoveg("szakedvtip").empty() ? "00" : szoveg("szakedvtip");
    a.nev = szoveg("nev");
    a.otjc1 = szoveg("otjc1");
    a.tajszam = szoveg("tajszam");
    a.adoazon = szoveg("adoazon");
    a.jovtip = szam("jovtip");
    a.hetiora = szam("hetiora");
    a.napiora = szam("napiora");
    if (Value ber = t.get("alapber"); ber.is_numeric()) a.alapber = ber.as_decimal();
    a.m13kedvtol = datum("m13kedvtol");
    a.m13kedvig = datum("m13kedvig");
    a.startkez = datum("startkez");
    a.start1kat = datum("start1kat");
    a.start2kat = datum("start2kat");
    a.starterv = datum("starterv");
    a.karkedvtol = datum("karkedvtol");
    a.karkedvig = datum("karkedvig");
    a.belepdat = datum("belepdat");
    a.kilepdat = datum("kilepdat");
    a.szulido = datum("szulido");
    a.reszmkedv = t.logikai("reszmkedv");
    a.rehabkar = t.logikai("rehabkar");
    a.ovassz11 = szoveg("ovassz11");
    a.jarkedvo = szam("jarkedvo");
    a.jarkedvdat = datum("jarkedvdat");
    a.rmkedvtol = datum("rmkedvtol");
    a.rmkedvig = datum("rmkedvig");
    a.rbkedvtol = datum("rbkedvtol");
    a.rbkedvig = datum("rbkedvig");
    const alk::MentesiAdatok elotte = a;
    static std::map<const alk::Evmodul*, std::vector<alk::MentesiEllenorzes>> cache;
    auto it = cache.find(&ev_);
    if (it == cache.end()) it = cache.emplace(&ev_, alk::mentesi_ellenorzesek(ev_)).first;
    auto hol = alk::ellenoriz(it->second, a, [&](const alk::MentesiEllenorzes& e, const std::string& szoveg) {
        switch (e.doboz) {
            case alk::Doboz::Figyelmeztetes: t.prompter().message(Ikon::Figyelmeztetes, e.cim, szoveg); return true;
            case alk::Doboz::IgenNemFigyelmeztet: return t.prompter().question(Ikon::Figyelmeztetes, e.cim, szoveg, false);
            case alk::Doboz::IgenNemKerdes:
            case alk::Doboz::Ajanlat: return t.prompter().question(Ikon::Kerdes, e.cim, szoveg, true);
        }
        return true;
    });
    const std::pair<const char*, Date alk::MentesiAdatok::*> javitott[] = {{"startkez", &alk::MentesiAdatok::startkez},
                                                                          {"start1kat", &alk::MentesiAdatok::start1kat},
                                                                          {"start2kat", &alk::MentesiAdatok::start2kat},
                                                                          {"szulido", &alk::MentesiAdatok::szulido},
                                                                          {"jarkedvdat", &alk::MentesiAdatok::jarkedvdat}};
    for (auto [f, p] : javitott)
        if (a.*p != elotte.*p) set(f, Value(a.*p));
    if (!hol) return std::nullopt;
    const alk::MentesiEllenorzes& e = it->second[*hol];
    return Megallas{e.lap, e.fokusz};
}

bool Alkalmbe::alapszabadsag_gomb(Megallas& hol) {
    // Up to 2009 the exit date plays no part, and up to 2006 the days go into the total itself.
    auto r = regi() ? alk::alapszabadsag_belepesbol(ev_szam(), datum("szulido"), datum("belepdat"))
                    : alk::alapszabadsag(ev_szam(), datum("szulido"), datum("belepdat"), datum("kilepdat"));
    const char* cel = ev_.gen == alk::Generacio::G2006 ? "fizszab" : "alapszab";
    if (r.hiany == alk::Hiany::Szulido) {
        t_->prompter().message(Ikon::Informacio, "Hiányzó adat", "Először töltse ki a születési dátumot!");
        hol = {regi() ? alk::rSzem2 : alk::kSzem1, "szulido"};
        return false;
    }
    if (r.hiany == alk::Hiany::Belepes) {
        t_->prompter().message(Ikon::Informacio, "Hiányzó adat", "Először töltse ki a belépés dátumát!");
        hol = {regi() ? alk::rSzem1 : alk::kJogviszony, "belepdat"};
        return false;
    }
    set(cel, N(r.napok));
    if (std::string_view(cel) == "alapszab") szabiossz();
    hol = {alk::kSzem2, cel};
    return true;
}

bool Alkalmbe::betegszabadsag_gomb(Megallas& hol) {
    auto r = alk::betegszabadsag(ev_szam(), datum("belepdat"), maxbsz_);
    if (r.hiany == alk::Hiany::Belepes) {
        t_->prompter().message(Ikon::Informacio, "Hiányzó adat", "Először töltse ki a belépés dátumát!");
        hol = {regi() ? alk::rSzem1 : alk::kJogviszony, "belepdat"};
        return false;
    }
    set("betegszab", N(r.napok));
    orak("betegszabo", r.napok);
    hol = {alk::kSzem2, "betegszab"};
    return true;
}

// ---- the CSV export ----

Status Alkalmbe::csv_iras(const std::string& path) {
    // The file names the employer: a client the table lacks is named and nothing is written.
    Cursor* v = tabla("vallalk");
    if (!v) return Error(ErrorKind::NotFound, "Az ügyfelek táblája (vallalk.dbf) nem nyitható meg.");
    auto u = shell::ugyfel_adatai(*v, ugyfel_);
    if (!u) return u.error();
    const std::string ceg_adoszam = u->adoszam, ceg_nev = u->nev;
    std::string out = std::string(alk::kCsvFejlec) + "\r\n";
    auto view = t_->cursor().again();
    if (!view) return view.error();
    for (const AlkSor& s : lista_sorai()) {
        if (!kijeloles_.jelolt(s.sorsz)) continue;
        VEXO_TRY(view->go_to(s.recno));
        alk::CsvAdat a;
        a.torzsszam = shell::field_text(*view, "torzsszam");
        a.nev = shell::field_text(*view, "nev");
        a.beosztas = shell::field_text(*view, "beosztas");
        a.adoazon = shell::field_text(*view, "adoazon");
        a.napiora = shell::field_int(*view, "napiora");
        a.ceg_adoszam = ceg_adoszam;
        a.ceg_nev = ceg_nev;
        auto b = view->get("belepdat");
        a.belepdat = b && b->type() == ValueType::Date ? b->date() : Date();
        if (auto h = alk::csv_hiba(a)) return Error(ErrorKind::Format, *h);
        out += alk::csv_sor(a) + "\r\n";
    }
    auto bytes = from_utf8(out, CodePage::Cp1250);
    if (!bytes) return Error(ErrorKind::Format, "A fájl nem írható a Windows-1250 kódlapon: " + bytes.error().message);
    return write_whole_file(path, *bytes);
}

void Alkalmbe::ol_export(const Kivalaszto& kivalaszt) {
    Torzs& t = *t_;
    if (t.szerkeszt()) return;  // the edited record stays where it is
    std::vector<AlkSor> sorok = lista_sorai();
    kivalaszt(sorok, kijeloles_);
    size_t db = 0;
    for (auto& s : sorok) db += kijeloles_.jelolt(s.sorsz) ? 1 : 0;
    if (db == 0) {
        t.prompter().message(Ikon::Figyelmeztetes, "Hiba", "Nem jelölt ki egyetlen tételt sem!");
        return;
    }
    if (!t.env().fajlok) return;
    std::string aktazon;
    if (Cursor* c = tabla("conf"); c && c->go_top().ok() && !c->eof()) aktazon = shell::field_text(*c, "aktazon");
    auto path = t.env().fajlok->save("File neve:", alk::csv_fajlnev(aktazon, shell::today()), "csv");
    if (!path) return;
    if (auto st = csv_iras(*path); !st.ok()) t.prompter().message(Ikon::Hiba, "Hiba", st.error().message);
}

}  // namespace vexo::payroll
