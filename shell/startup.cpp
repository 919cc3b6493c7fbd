#include "shell/startup.h"

#include <cctype>
#include <optional>

#include "platform/core/path.h"
#include "platform/core/syserror.h"
#include "platform/swap/swap.h"
#include "platform/table/cursor.h"
#include "platform/table/share.h"
#include "platform/table/structure.h"
#include "platform/table/unit.h"
#include "shell/beallit.h"
#include "shell/bovito.h"
#include "shell/exprfunctions.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/mdftelepit.h"
#include "shell/shipped.h"
#include "shell/ugyfval.h"

namespace vexo::shell {

namespace fs = std::filesystem;
using table::Cursor;
using table::OpenMode;

namespace {

bool holds_tables(const fs::path& folder) {
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec)) {
        std::string ext = e.path().extension().string();
        for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".dbf") return true;
    }
    return false;
}

// What "&" defaults may use besides the record: the shell's functions and variables.
tableexpr::Environment expression_env(const GlobalsSource& vars) {
    tableexpr::Environment env;
    env.functions = &shell_functions();
    env.variables = &vars;
    return env;
}

// A new data folder: shipped tables, the master tables, the configuration record.
Status create_data_folder(const fs::path& folder, const fs::path& shipped_dir, const std::string& program_version) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return os_error(ErrorKind::Io, "Az adatkönyvtár (" + folder.string() + ") nem hozható létre", ec.value());
    auto report = install_shipped_tables(shipped_dir, folder, CodePage::Cp1250);
    if (!report.failed.empty()) return report.failed.front();
    SchemaPass master;
    master.target = folder;
    master.dictionary = folder / "structt.dbf";
    master.master = true;
    VEXO_TRY(schema_pass(master));
    // A new ledger-code table has no rows to carry into later VAT returns: every step of
    // the VAT-row migration counts as done, so none of them announces itself.
    if (auto rovatok = Cursor::open((folder / "rovatok.dbf").string(), OpenMode::Exclusive)) {
        const std::vector<table::FieldDef> markers = {
            {"afabev2002", 'L'}, {"afabev2003", 'L'}, {"afabev2004", 'L'}, {"afab2004m", 'C', 2},
            {"afab2005", 'C', 2}, {"afab2006", 'C', 2},  {"afab2008", 'C', 3},   {"afabev09", 'C', 3},
            {"afabev10", 'C', 3}, {"afabev11", 'C', 3},  {"afabev12", 'C', 3}};
        for (auto& m : markers)
            if (rovatok->field_index(m.name) < 0) VEXO_TRY(table::add_column(*rovatok, m));
    }
    auto conf = Cursor::open((folder / "conf.dbf").string(), OpenMode::Exclusive);
    if (!conf) return conf.error();
    VEXO_TRY(conf->append_blank());
    VEXO_TRY(apply_defaults(folder / "structt.dbf", "CONF.DBF", *conf, true));
    VEXO_TRY(uj_adatmappa_utvonalai(*conf, AnykKornyezet::from_environment()));
    // The master tables were just made by this program: they are of its version.
    if (!program_version.empty() && conf->field_index("aktver") >= 0)
        VEXO_TRY(conf->set("aktver", Value(verkonvert(program_version))));
    return {};
}

// Adds the columns the dictionary has and the table lacks, each with its default. Needs
// exclusive use only when something is missing; a table another user holds open keeps
// its columns until a later start, and the user is told.
void add_missing_columns(StartupEnv& env, const char* table, const char* file) {
    if (env.g.conf_readonly && std::string_view(file) == "conf.dbf") return;  // told once already
    auto missing = missing_columns("structt.dbf", table, file);
    if (!missing || missing->empty()) return;
    SchemaPass pass;
    pass.target = ".";
    pass.dictionary = "structt.dbf";
    pass.master = true;
    pass.only_table = table;
    pass.add_only = true;
    GlobalsSource vars(env.g);
    pass.env = expression_env(vars);
    auto st = schema_pass(pass);
    if (!st.ok())
        env.prompter.message(Ikon::Figyelmeztetes, kCimFigyelem,
                             std::string("A(z) ") + file + " tábla új mezői most nem vehetők fel: " + st.error().message +
                                 "\nA program a következő indításkor újra megpróbálja.");
}

// Step 16: the program is newer than the master data.
bool note_new_version(StartupEnv& env) {
    auto conf = Cursor::open("conf.dbf", OpenMode::Shared);
    if (!conf || !conf->go_top().ok() || conf->eof()) return false;
    std::string stored = verkonvert(field_text(*conf, "aktver"));
    if (verhasonlit(env.g.aktprgver, stored) <= 0) return false;
    if (env.promocio) env.promocio();
    if (env.warning)
        env.warning("FONTOS FIGYELMEZTETÉS!",
                    "A program frissebb, mint az adatállományok! Mielőtt megkezdené a munkát, feltétlenül futtassa le "
                    "az Alapadatok menü Állományok rendezése menüpontot a TÖRZSADATOKRA is!");
    int at = conf->field_index("aktver");
    if (at >= 0 && conf->schema().field(at).width < 6) {
        conf->close();
        if (auto ex = Cursor::open("conf.dbf", OpenMode::Exclusive)) {
            table::FieldDef def = ex->schema().field(at);
            def.width = 6;
            (void)table::alter_column(*ex, def.name, def);
        }  // another user has it open: the version is stored as far as the column reaches
        conf = Cursor::open("conf.dbf", OpenMode::Shared);
        if (!conf || !conf->go_top().ok()) return true;
    }
    if (env.g.conf_readonly) return true;  // nothing can be stored; the user has been told
    if (auto st = conf->set("aktver", Value(env.g.aktprgver)); !st.ok())
        env.prompter.message(Ikon::Figyelmeztetes, kCimFigyelem, "A program változata nem jegyezhető be: " + st.error().message);
    return true;
}

// Step 18: the employee legal-status table gains `levtbjar` and the "SN" status.
void migrate_berstat(StartupEnv& env) {
    if (!exists_nocase("berstat.dbf")) return;
    {
        auto c = Cursor::open("berstat.dbf", OpenMode::ReadOnly);
        if (!c) return;
        bool missing = c->field_index("levtbjar") < 0;
        c->close();
        if (missing) {
            auto ex = Cursor::open("berstat.dbf", OpenMode::Exclusive);
            if (!ex) return;  // another user has it open: the next start adds it
            table::RecordFunction fill;
            if (ex->field_index("nyugjar") >= 0 && ex->field_index("ebjar") >= 0)
                if (auto f = tableexpr::record_function("nyugjar .AND. ebjar", ex->schema())) fill = *f;
            if (auto st = table::add_column(*ex, {"levtbjar", 'L'}, fill); !st.ok()) return;
        }
    }
    auto c = Cursor::open("berstat.dbf", OpenMode::Shared);
    if (!c) return;
    auto found = c->locate([](const table::Record& r) {
        auto v = r.get("skod");
        return v && v->is_text() && text::trim(v->text()) == "SN";
    });
    if (!found || *found) return;
    table::FieldValues values{{"skod", Value("SN")}, {"megnev", Value("Saját jogú nyugdíjas alkalmazott")}};
    for (const char* f : {"tbjar", "szakkep", "nyugjar", "mepjarulek", "ebjar", "ebjarp", "levtbjar"})
        if (c->field_index(f) >= 0) values.emplace_back(f, Value(false));
    (void)c->append(values);
}

// conf.dbf that this user can read but not write: said once, and the run goes on.
void note_readonly_conf(StartupEnv& env) {
    auto w = Cursor::open("conf.dbf", OpenMode::Shared);
    if (w || !is_permission_error(w.error())) return;
    env.g.conf_readonly = true;
    env.prompter.message(Ikon::Figyelmeztetes, kCimFigyelem,
                         "A beállítások táblája (conf.dbf) nem írható: " + error_phrase(w.error().kind, w.error().sys_errno) +
                             ".\nA program olvasva használja: ebben a futásban a beállítások és a választott ügyfél "
                             "nem menthetők, a következő indításkor ismét a korábbi ügyfél jön elő.");
}

// The master tables of the data folder that cannot be read, and their lost indexes.
void check_master_tables(StartupEnv& env, CollationKind collation) {
    SchemaPass pass;
    pass.target = ".";
    pass.dictionary = "structt.dbf";
    pass.master = true;
    pass.collation = collation;
    auto faults = check_tables(pass);
    std::string report = faults ? table_fault_report(*faults, false) : faults.error().message;
    if (!report.empty()) env.prompter.message(Ikon::Figyelmeztetes, kCimFigyelem, report);
}

}  // namespace

void note_data_folder_share(Prompter& prompter) {
    if (std::string w = table::share_warning(fs::current_path().string()); !w.empty())
        prompter.message(Ikon::Figyelmeztetes, kCimFigyelem, w);
    // A save another user left half-written is put back before anything is read; what could
    // not be (a journal set aside, a folder this user cannot write) is said here.
    (void)table::recover_units(fs::current_path().string());
    for (auto& notice : table::take_unit_notices()) prompter.message(Ikon::Figyelmeztetes, kCimFigyelem, notice);
}

void note_unfinished_swaps(Prompter& prompter) {
    if (auto r = swap::recover(fs::current_path()); !r) prompter.message(Ikon::Figyelmeztetes, kCimFigyelem, r.error().message);
}

std::string table_fault_report(const std::vector<TableFault>& faults, bool books) {
    std::string out;
    for (const TableFault& f : faults) {
        if (!out.empty()) out += "\n\n";
        if (f.index) {
            out += "A(z) " + text::lower_ascii(f.file) + " tábla indexe hiányzik vagy sérült, és most nem építhető újra (" +
                   error_phrase(f.error.kind, f.error.sys_errno) +
                   ").\nFuttassa az Alapadatok menü Állományok rendezése menüpontját, amikor más nem dolgozik az adatokkal!";
        } else {
            out += f.error.message + "\n";
            if (is_permission_error(f.error))
                out += "Kérje meg a rendszergazdát, hogy adjon írási és olvasási jogot az adatkönyvtárra!";
            else if (books)
                out += "A könyvelést a mentéséből lehet helyreállítani: Alapadatok menü, Mentés, Könyvelés visszatöltése.";
            else
                out += "A törzsadatokat a mentésükből lehet helyreállítani: Alapadatok menü, Mentés, Törzsadatok "
                       "visszatöltése.";
        }
    }
    return out;
}

std::string repaired_tables_notice(const std::vector<std::string>& repaired) {
    if (repaired.empty()) return {};
    std::string names;
    for (auto& r : repaired) names += (names.empty() ? "" : ", ") + text::lower_ascii(r);
    return "A program saját adattáblái közül ezek sérültek voltak, ezért a program újra létrehozta őket: " + names + ".";
}

Result<fs::path> enter_data_folder(const fs::path& start_folder, const fs::path& shipped_dir,
                                   const std::string& program_version, std::vector<std::string>* repaired) {
    fs::path folder = start_folder;
    if (!exists_nocase((folder / "conf.dbf").string())) {
        folder = start_folder / "orvela";
        std::error_code ec;
        if (!fs::is_directory(folder, ec) || !holds_tables(folder)) {
            VEXO_TRY(create_data_folder(folder, shipped_dir, program_version));
        } else if (!exists_nocase((folder / "conf.dbf").string())) {
            return Error(ErrorKind::NotFound, "Nem találom a beállítások tábláját: " + (folder / "conf.dbf").string() +
                                                  "\nAz adatkönyvtárban más táblák vannak, ezért a program nem hoz létre "
                                                  "újat, hogy semmit ne írjon felül.");
        }
    }
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec) return os_error(ErrorKind::Io, "Az adatkönyvtár (" + folder.string() + ") nem érhető el", ec.value());
    // A replacement of many files that a killed run left half done is finished first (one
    // that cannot be finished now is said by run_startup).
    (void)swap::recover(fs::current_path());
    // Program-owned tables follow the program's texts; one in use by another user waits.
    auto report = install_shipped_tables(shipped_dir, ".", CodePage::Cp1250);
    for (auto& e : report.failed)
        if (e.kind == ErrorKind::Format) return e;
    if (repaired) *repaired = report.repaired;
    // A table written anew gets the tags the master dictionary flags at once, so that the
    // pickers and the help can order it before the next file maintenance.
    for (auto& name : report.written) {
        SchemaPass pass;
        pass.target = ".";
        pass.dictionary = "structt.dbf";
        pass.master = true;
        pass.only_table = name;
        (void)schema_pass(pass);  // a table the dictionary does not name is left as written
    }
    // A dictionary or grid written anew gets back the field codes the user installed into it
    // from the form program's file; a failure leaves them for the next installation.
    (void)mdf_ujratelepit(".", report.written);
    return fs::current_path();
}

Result<StartupResult> run_startup(StartupEnv& env) {
    StartupResult out;
    Globals& g = env.g;
    note_unfinished_swaps(env.prompter);
    note_data_folder_share(env.prompter);

    // The configuration and the client table must be there and readable.
    bool hunrend = true;
    {
        auto conf = Cursor::open("conf.dbf", OpenMode::ReadOnly);
        if (!conf) return conf.error();
        VEXO_TRY(conf->go_top());
        if (conf->eof()) return Error(ErrorKind::Format, "A beállítások táblája (conf.dbf) üres.");
        hunrend = field_bool(*conf, "hunrend", true);
    }
    note_readonly_conf(env);
    // Step 13 decides the collation; the client table's name tag is built with it.
    out.collation = hunrend && env.lang_id == "HUN" ? CollationKind::Hungarian : CollationKind::Machine;
    g.collation = out.collation;
    {
        auto clients = Cursor::open("vallalk.dbf", OpenMode::ReadOnly);
        if (!clients) return clients.error();
        bool tagged = false;
        for (auto& t : clients->tags()) tagged = tagged || t.name == "NEV" || t.name == "nev";
        clients->close();
        if (!tagged)
            if (auto ex = Cursor::open("vallalk.dbf", OpenMode::Exclusive))
                (void)ex->create_tag({"nev", "nev", false, out.collation});
    }
    add_missing_columns(env, "VALLALK.DBF", "vallalk.dbf");  // step 11
    add_missing_columns(env, "CONF.DBF", "conf.dbf");        // steps 12 and 15

    // Steps 12, 14, 15: the settings into the globals.
    {
        auto conf = Cursor::open("conf.dbf", OpenMode::ReadOnly);
        if (!conf) return conf.error();
        VEXO_TRY(conf->go_top());
        g.prgsn = field_text(*conf, "sn");
        for (int i = 0; i < 10; ++i) g.bx[size_t(i)] = field_bool(*conf, ("b" + std::to_string(i + 1)).c_str(), false);
        g.engbelvo = field_bool(*conf, "belvo", true);
        auto ds = conf->get("datselect");
        g.datselectx = ds && ds->is_numeric() ? int(ds->as_decimal().to_int64().value_or(1)) : 1;
        g.ablmaxim = conf->field_index("ablmax") >= 0 && field_bool(*conf, "ablmax", false);
        out.background = conf->field_index("hatterkep") < 0 || field_bool(*conf, "hatterkep", true);
    }
    out.program_newer = note_new_version(env);  // step 16

    check_master_tables(env, out.collation);

    // Step 17: the current client.
    std::optional<ClientRecord> located;
    {
        auto conf = Cursor::open("conf.dbf", OpenMode::ReadOnly);
        std::string aktazon;
        if (conf && conf->go_top().ok() && !conf->eof()) aktazon = field_text(*conf, "aktazon");
        auto client = find_client(aktazon);
        if (!client) return client.error();
        located = *client;
        if (located && !azonosito_ervenyes(located->azonosito)) {
            // A client that cannot name a folder is not taken as the current one.
            env.prompter.message(Ikon::Hiba, kCimHiba, hibas_azonosito(located->azonosito));
            located.reset();
        }
        if (located) {
            const ClientRecord& c = *located;
            set_client_globals(g, c);
            if (c.konyvev != 0) {
                set_year_globals(g, c, c.konyvev);
                if (env.set_caption) env.set_caption(client_caption(g.aktprgver, c, c.konyvev));
            }
        }
    }
    migrate_berstat(env);  // step 18
    // Step 19. Esc keeps the client located above in force, with its folder and year, as its
    // identifier; without one there is no client until the user chooses one from the menu.
    if (env.choose_client && !env.choose_client(false)) {
        if (located) {
            g.aktazon = located->azonosito;
        } else {
            g.clear_client();
            if (env.set_caption) env.set_caption("Ledvora " + g.aktprgver);
        }
    }
    // Steps 20 and 21: the books of the chosen client and year.
    if (auto st = ensure_company_year(g, out.collation, env.prompter, true, env.wait); !st.ok())
        env.prompter.message(Ikon::Hiba, kCimHiba, st.error().message);
    if (env.rovbovit) env.rovbovit();  // step 22
    return out;
}

Status run_bovito(const Globals& g, CollationKind collation, const std::function<void(const std::string&)>& wait) {
    CompanyYearRun run;
    run.pass.target = g.ktar;
    run.pass.dictionary = "struct.dbf";
    run.pass.template_folder = ".";
    run.pass.collation = collation;
    GlobalsSource vars(g);
    run.pass.env = expression_env(vars);
    run.pass.wait = wait;
    run.ev = g.ev;
    run.program_version = g.aktprgver;
    auto st = bovito(run);
    if (wait) wait("");
    return st;
}

Status ensure_company_year(Globals& g, CollationKind collation, Prompter& prompter, bool announce,
                           const std::function<void(const std::string&)>& wait) {
    // No client or no year chosen: there are no books to open, and no folder is made for them.
    if (!g.has_books()) return {};
    // The folder is named after the identifier: one that is not an identifier makes none.
    if (!azonosito_ervenyes(*g.aktazon)) return Error(ErrorKind::Invalid, hibas_azonosito(*g.aktazon));
    note_unfinished_swaps(prompter);
    std::error_code ec;
    if (!fs::is_directory(g.ktar, ec)) {
        if (announce)
            prompter.message(Ikon::Figyelmeztetes, "HIBA", "A könyvelést nem találom! Adatállományok létrehozása...");
        fs::create_directories(g.ktar, ec);
        if (ec) return os_error(ErrorKind::Io, "A könyvelés mappája (" + g.ktar + ") nem hozható létre", ec.value());
        return run_bovito(g, collation, wait);
    }
    auto stored = folder_version(g.ktar);
    if (!stored || stored->empty() || verhasonlit(verkonvert(*stored), g.aktprgver) < 0)
        VEXO_TRY(run_bovito(g, collation, wait));
    // The books are opened: a table that cannot be read is said now, not met later in a form.
    SchemaPass pass;
    pass.target = g.ktar;
    pass.dictionary = "struct.dbf";
    pass.collation = collation;
    pass.wait = wait;
    auto faults = check_tables(pass);
    if (wait) wait("");
    if (!faults) return faults.error();
    if (std::string report = table_fault_report(*faults, true); !report.empty())
        prompter.message(Ikon::Figyelmeztetes, kCimFigyelem, report);
    return {};
}

}  // namespace vexo::shell
