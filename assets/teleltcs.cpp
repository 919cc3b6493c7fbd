#include "assets/teleltcs.h"

#include "assets/tablak.h"
#include "platform/table/unit.h"
#include "shell/helpers.h"

namespace vexo::assets {

using shell::Ikon;

Result<std::unique_ptr<Teleltcs>> Teleltcs::open(const std::filesystem::path& mappa, const shell::Globals& g,
                                                 shell::Prompter& prompter) {
    std::unique_ptr<Teleltcs> t(new Teleltcs(mappa, prompter));
    auto e = nyit(mappa, g.hovat, "leltszam");
    if (!e) return e.error();
    auto m = nyit(mappa, g.hovat);
    if (!m) return m.error();
    auto ta = nyit(mappa, g.hovatt);
    if (!ta) return ta.error();
    auto te = nyit(mappa, g.hovate);
    if (!te) return te.error();
    t->eszkoz_ = std::make_unique<table::Cursor>(std::move(*e));
    t->masik_.emplace(std::move(*m));
    t->tartozek_.emplace(std::move(*ta));
    t->teertek_.emplace(std::move(*te));
    t->lista_ = std::make_unique<shell::Kodlista>(*t->eszkoz_, "leltszam", shell::Kereses::Index, false);
    VEXO_TRY(t->lista_->olvas());
    VEXO_TRY(t->lep(0));
    return t;
}

Status Teleltcs::rendez(int sorrend) {
    if (sorrend < 0 || sorrend > 1) return {};
    sorrend_ = sorrend;
    VEXO_TRY(lista_->sorrend(sorrend == 0 ? "leltszam" : "megnev"));
    return lep(0);
}

Status Teleltcs::lep(int sor) {
    if (sor < 0 || sor >= lista_->sorok()) return {};
    VEXO_TRY(eszkoz_->go_to(lista_->recno(sor)));
    uj_szam = kulcs_of(eszkoz_->get("leltszam").value_or(Value()));
    uj_->changed();
    return {};
}

Result<std::optional<std::string>> Teleltcs::foglalt(const std::string& szam, uint32_t sajat) {
    table::Cursor& c = *masik_;
    VEXO_TRY(c.go_top());
    for (; !c.eof();) {
        table::Record r = c.record();
        if (c.recno() != sajat && vagott(r.get("leltszam").value_or(Value())) == szam)
            return std::optional<std::string>(vagott(r.get("megnev").value_or(Value())));
        VEXO_TRY(c.skip());
    }
    return std::optional<std::string>();
}

bool Teleltcs::csere() {
    if (eszkoz_->eof() || lista_->sorok() == 0) return false;
    const uint32_t recno = eszkoz_->recno();
    auto szam_v = eszkoz_->get("leltszam");
    auto nev_v = eszkoz_->get("megnev");
    const std::string regi = kulcs_of(szam_v ? *szam_v : Value());
    const std::string nev = vagott(nev_v ? *nev_v : Value());
    const std::string uj = shell::text::trim(uj_szam);
    if (uj == shell::text::trim(regi)) {
        prompter_.message(Ikon::Figyelmeztetes, kCsereCim, "Nem adta meg, mire cseréljem!");
        return false;
    }
    if (uj.empty()) {
        prompter_.message(Ikon::Figyelmeztetes, kCsereCim, "Nem adott meg új leltári számot!");
        return false;
    }
    const int hossz = leltszam_hossz(*eszkoz_);
    if (int(shell::text::to_u32(kulcs(uj_szam)).size()) > hossz) {
        prompter_.message(Ikon::Figyelmeztetes, kCsereCim,
                          "Az új leltári szám legfeljebb " + std::to_string(hossz) + " karakter lehet!");
        return false;
    }
    auto masike = foglalt(uj, recno);
    if (!masike) {
        prompter_.message(Ikon::Hiba, "HIBA!", masike.error().message);
        return false;
    }
    auto foglalt_uzenet = [&](const std::string& kie) {
        prompter_.message(Ikon::Figyelmeztetes, kCsereCim,
                          "A megadott új leltári szám jelenleg az alábbi eszközhöz tartozik:\n\n" + kie +
                              "\n\nVálasszon másikat!");
    };
    if (*masike) {
        foglalt_uzenet(**masike);
        return false;
    }
    if (!prompter_.question(Ikon::Kerdes, "LELTÁRISZÁM CSERE",
                            "BIZTOSAN SZERETNÉ KICSERÉLNI A\n\n" + nev + " leltári számát\n\n" + shell::text::trim(regi) +
                                "-ról/ről " + uj + "-ra/re",
                            false))
        return false;

    // Under the append lock of the assets: nobody gives the number meanwhile.
    if (auto st = eszkoz_->lock_append(); !st.ok()) {
        prompter_.message(Ikon::Figyelmeztetes, kCsereCim, st.error().message);
        return false;
    }
    bool ok = false;
    auto ujra = foglalt(uj, recno);
    if (!ujra) prompter_.message(Ikon::Hiba, "HIBA!", ujra.error().message);
    else if (*ujra) foglalt_uzenet(**ujra);
    else ok = csere_ir(recno, regi, uj_szam);
    eszkoz_->unlock_all();
    tartozek_->unlock_all();
    teertek_->unlock_all();
    (void)lista_->olvas();
    (void)eszkoz_->go_to(recno);
    if (ok) prompter_.message(Ikon::Informacio, kCsereCim, "A csere megtörtént!");
    return ok;
}

bool Teleltcs::csere_ir(uint32_t recno, const std::string& regi, const std::string& uj) {
    // Every row first: one held by another user changes nothing.
    if (auto st = eszkoz_->lock_record(recno); !st.ok()) {
        prompter_.message(Ikon::Figyelmeztetes, kCsereCim,
                          st.error().kind == ErrorKind::Locked ? zarolt_eszkoz(mappa_, *eszkoz_, recno, regi, "")
                                                               : st.error().message);
        return false;
    }
    std::vector<std::pair<table::Cursor*, uint32_t>> sorok;
    for (table::Cursor* c : {&*tartozek_, &*teertek_}) {
        auto recs = rekordjai(*c, regi);
        if (!recs) {
            prompter_.message(Ikon::Hiba, "HIBA!", recs.error().message);
            return false;
        }
        for (uint32_t r : *recs) {
            if (auto st = c->lock_record(r); !st.ok()) {
                prompter_.message(Ikon::Figyelmeztetes, kCsereCim,
                                  "A(z) " + regi + " leltári számú eszköz tartozékait vagy értékváltozásait jelenleg más "
                                                   "használja, ezért a leltári szám most nem cserélhető.");
                return false;
            }
            sorok.emplace_back(c, r);
        }
    }
    // The accessories, the lines and the asset, which ties them, as one unit of the engine: all
    // under the new number or all under the old one, also across a kill.
    sorok.emplace_back(eszkoz_.get(), recno);
    std::vector<table::Cursor*> cs{&*tartozek_, &*teertek_, eszkoz_.get()};
    auto visszaallit = [&] {
        for (table::Cursor* c : cs) {
            c->revert();
            (void)c->set_buffering(table::Buffering::None);
        }
    };
    Status st;
    for (table::Cursor* c : cs)
        if (st.ok()) st = c->set_buffering(table::Buffering::TableOptimistic);
    for (auto& [c, r] : sorok) {
        if (st.ok()) st = c->go_to(r);
        if (st.ok()) st = c->set("leltszam", Value(uj));
    }
    if (st.ok()) st = table::write_back_all(cs);
    visszaallit();
    if (st.ok()) return true;
    prompter_.message(Ikon::Hiba, "HIBA!", "A leltári szám cseréje nem sikerült, semmi sem változott: " + st.error().message);
    return false;
}

}  // namespace vexo::assets
