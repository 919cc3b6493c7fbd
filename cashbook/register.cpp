#include "cashbook/register.h"

#include <QApplication>

#include "cashbook/afalike2_view.h"
#include "cashbook/bankilis_view.h"
#include "cashbook/eredmeny_view.h"
#include "cashbook/feltetel_view.h"
#include "cashbook/kata.h"
#include "cashbook/kigyterv_view.h"
#include "cashbook/merleg_view.h"
#include "cashbook/mgfordfel_view.h"
#include "cashbook/nyugtale_view.h"
#include "cashbook/parbeszedek_view.h"
#include "cashbook/partnerossz.h"
#include "cashbook/partnerossz_view.h"
#include "cashbook/pekonyv_view.h"
#include "cashbook/rendez_view.h"
#include "cashbook/rkivonat_view.h"
#include "cashbook/rszcsere_view.h"
#include "cashbook/szlalevexo_view.h"
#include "cashbook/szlalike_view.h"
#include "cashbook/tetel.h"
#include "cashbook/tetelurlap_view.h"
#include "cashbook/vexokeper_view.h"
#include "platform/table/fields.h"
#include "platform/years/evtabla.h"
#include "shell/globals.h"
#include "shell/hatosagi.h"
#include "shell/prompter.h"
#include "shell/ugyfval.h"

namespace vexo::cashbook {

namespace {

QWidget* active() { return QApplication::activeWindow(); }

Decimal number_arg(const std::vector<Value>& args) {
    return args.empty() ? Decimal(0) : table::decimal_of(args[0]);
}

// The forms opened with no arguments, each on the active window.
struct Ablak {
    const char* nev;
    void (*run)(QWidget* parent);
};
const Ablak kAblakok[] = {
    {"konyvbe2", &konyvbe2::run},
    {"rendez", &rendez::run},
    {"bankilis", &bankilis::run},
    {"kigyterv", &kigyterv::run},
    {"rkivonat", [](QWidget* w) { rkivonat::run(KivonatFajta::Rovat, w); }},
    {"gkivonat", [](QWidget* w) { rkivonat::run(KivonatFajta::Gyujto, w); }},
    {"eredmeny", &eredmeny::run},
    {"szlabev2", &szlabev2::run},
    {"szlalik2", &szlalik2::run},
    {"szlalevexo", &szlalevexo::run},
    {"vexokeper", &vexokeper::run},
    {"nyugtale", &nyugtale::run},
    {"rszcsere", &rszcsere::run},
    {"mitnyom", &mitnyom::run},
    {"afalike2", &afalike2::run},
    // One form serves every year; the menu names it `partnerossz22` for 2022.
    {"partnerossz", &partnerossz::run},
    {"partnerossz22", &partnerossz::run},
    // Not modal: the window stays open beside the others and closes itself.
    {"merleg", [](QWidget* w) { merleg::run(w); }},
    {"mgfordfel", &mgfordfel::run},
    {"mgfordfel15", &mgfordfel::run},
    {"mgfordfel17", &mgfordfel::run},
};

}  // namespace

namespace {

// The partners' summary of the whole year in the mode of the return, exported as its button does.
Status kata_futtat(PartnerMod mod, bool k102, int ev, shell::ExportFuttatas& f) {
    auto m = Partnerossz::nyit({f.g.hova, f.g.hovas, f.g.hovap, f.g.collation});
    if (!m) {
        f.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return m.error();
    }
    PartnerosszKeres k;
    k.mod = mod;
    k.tol = Date::from_ymd(ev, 1, 1).value_or(Date());
    k.ig = Date::from_ymd(ev, 12, 31).value_or(Date());
    VEXO_TRY(m->rendez(k));
    auto sorok = m->sorok();
    if (!sorok) return sorok.error();
    KataKornyezet kk;
    kk.data_folder = f.adatmappa;
    kk.hovap = f.g.hovap;
    kk.azonosito = shell::current_client_id(f.g, f.adatmappa);
    kk.kev = f.g.kev;
    kk.abev = shell::abevbeallitas(f.adatmappa);
    kk.ma = f.ma;
    kk.prompter = &f.prompter;
    kk.fajl = &f.dialog;
    kk.mappa = [&f] { return f.dialog.folder("Válassza ki az exportálás könyvtárát"); };
    f.nyitva();
    return k102 ? k102_export(*sorok, kk) : kata_export(*sorok, k.tol, k.ig, kk);
}

}  // namespace

void register_cashbook_forms(shell::FormRegistry& registry) {
    shell::hatosagi_export_bejegyez("Partnerenkénti összesítő", [](const std::filesystem::path&) {
        std::vector<shell::HatosagiExport> v;
        for (const years::Ev& e : years::tabla()) {
            if (!k102_kata_exportok(e.ev)) continue;
            v.push_back({"K102", e.ev, [ev = e.ev](shell::ExportFuttatas& f) { return kata_futtat(PartnerMod::K102, true, ev, f); }});
            v.push_back({"KATA", e.ev, [ev = e.ev](shell::ExportFuttatas& f) { return kata_futtat(PartnerMod::Kata, false, ev, f); }});
        }
        return Result<std::vector<shell::HatosagiExport>>(std::move(v));
    });
    for (const Ablak& a : kAblakok)
        registry.add(a.nev, [run = a.run](const std::vector<Value>&) {
            run(active());
            return Value();
        });
    registry.add("konyvmo2", [](const std::vector<Value>& args) {
        auto vexo = table::Cursor::open(shell::globals().hova);
        if (!vexo) {
            shell::QtPrompter(active()).message(shell::Ikon::Hiba, "Könyvelési tétel módosítása", vexo.error().message);
            return Value();
        }
        konyvmo2::run(*vexo, uint32_t(number_arg(args).to_int64().value_or(0)), active());
        return Value();
    });
    registry.add("partadoszmegad", [](const std::vector<Value>& args) {
        partadoszmegad::run(number_arg(args), active());
        return Value();
    });
    registry.add("szlamod2", [](const std::vector<Value>& args) {
        bool kiegyenlitett = !args.empty() && args[0].type() == ValueType::Logical && args[0].logical();
        Decimal n = args.size() > 1 ? table::decimal_of(args[1]) : Decimal(0);
        szlamod2::run(kiegyenlitett, uint32_t(n.to_int64().value_or(0)), active());
        return Value();
    });
    registry.add("szlalike", [](const std::vector<Value>& args) {
        bool konyvbol = !args.empty() && args[0].type() == ValueType::Logical && args[0].logical();
        return Value(Decimal(int64_t(szlalike::run(konyvbol, active()))));
    });
    // The condition builder's two small dialogs; the builder itself works on the tables the
    // parameterised list holds open, so only that list opens it.
    registry.add("feltment", [](const std::vector<Value>&) { return Value(feltment::run(active())); });
    registry.add("feltbet", [](const std::vector<Value>&) {
        const shell::Globals& g = shell::globals();
        return Value(int64_t(feltbet::run(std::filesystem::current_path(), Collation::get(g.collation), active())));
    });
}

}  // namespace vexo::cashbook
