#include "payroll/printlist/hatosagi.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "payroll/printlist/bernyomt.h"
#include "platform/table/cursor.h"
#include "platform/table/fields.h"
#include "platform/years/evtabla.h"
#include "shell/hatosagi.h"
#include "taxforms/valasztas.h"

namespace vexo::payroll::printlist {

namespace {

namespace fs = std::filesystem;
using shell::ExportFuttatas;
using shell::HatosagiExport;

struct Sor {
    std::string nev, teendo;
    int statusz = 0;
};

// Row `i` of the command table run on the list opened on the books' first employee.
Status futtat(size_t i, ExportFuttatas& f) {
    auto alk = table::Cursor::open((f.adatmappa / f.g.ktar / "alkalm.dbf").string(), table::OpenMode::ReadOnly);
    if (!alk) return alk.error();
    VEXO_TRY(alk->go_top());
    if (alk->eof()) return Error(ErrorKind::NotFound, "A könyvekben nincs alkalmazott.");
    const uint32_t recno = alk->recno();
    alk->close();
    Kijeloles kij;
    Bernyomt::Kornyezet env{f.g, f.prompter, f.adatmappa, kij, f.ma};
    auto mind = [](const std::vector<AlkSor>& sorok, Kijeloles& k) {
        for (const AlkSor& s : sorok) k.jelol(s.sorsz, true);
        return true;
    };
    env.alknykij = [mind](const std::vector<AlkSor>& sorok, Kijeloles& k, shell::Globals&) { return mind(sorok, k); };
    env.alknykij41 = [mind](const std::vector<AlkSor>& sorok, Kijeloles& k, shell::Globals&, T1041Valasztas&) {
        return mind(sorok, k);
    };
    env.honapbeker = [](int&) { return 1; };
    env.fajl = std::shared_ptr<shell::FileDialog>(std::shared_ptr<void>(), &f.dialog);
    // Every form opens; one with exports of its own runs them in the list's workspace.
    env.van_urlap = [](const std::string&) { return true; };
    env.urlap = [&f](const std::string& nev, shell::Workspace& ws) -> std::optional<Value> {
        for (const shell::UrlapExport& e : shell::urlap_exportok(nev)) (void)e.futtat(ws, f);
        return Value();
    };
    env.nyomtat = [](const std::string&, table::Cursor&, std::string_view, Bernyomt&) { return Status{}; };
    env.van_elrendezes = [](const std::string&) { return true; };
    env.kovidkijigazol = [](Bernyomt&) {};
    env.varj = [](int) {};
    auto l = Bernyomt::nyit(env, recno);
    if (!l) {
        f.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, l.error().message);
        return l.error();
    }
    f.nyitva();
    (*l)->futtat(int(i));
    return {};
}

Result<std::vector<HatosagiExport>> tagok(const fs::path& adatmappa) {
    auto c = table::Cursor::open((adatmappa / "bernyomt.dbf").string(), table::OpenMode::ReadOnly);
    if (!c) return c.error();
    std::vector<Sor> sorok;
    for (Status st = c->go_top(); !c->eof(); st = c->skip()) {
        VEXO_TRY(st);
        const table::Record r = c->record();
        sorok.push_back({table::trimmed_of(r, "nev"), table::trimmed_of(r, "teendo"), table::int_of(r, "statusz")});
    }
    int utolso = 0;
    for (const years::Ev& e : years::tabla())
        if (e.generacio != years::Generacio::Nincs) utolso = std::max(utolso, e.ev);
    std::vector<HatosagiExport> v;
    for (size_t i = 0; i < sorok.size(); ++i) {
        const Sor& s = sorok[i];
        auto run = [i](ExportFuttatas& f) { return futtat(i, f); };
        if (s.statusz == 2) {
            v.push_back({s.nev, utolso, run});
            continue;
        }
        for (const years::Ev& e : years::tabla()) {
            const taxforms::Valasztas val = taxforms::nyomtatvany(s.teendo, e.ev);
            if (!val.urlap.empty() && !shell::urlap_exportok(val.urlap).empty())
                v.push_back({s.nev + " (" + std::to_string(e.ev) + ")", e.ev, run});
        }
    }
    return v;
}

}  // namespace

void register_hatosagi_exportok() { shell::hatosagi_export_bejegyez("Nyomtatványok", tagok); }

}  // namespace vexo::payroll::printlist
