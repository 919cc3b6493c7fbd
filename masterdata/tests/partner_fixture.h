#pragma once
// The books of one client's year with the partner table as the schema builder makes it (tags
// `partazon` and `partnev` in the Hungarian order), partners added by field values, and a form
// registry of stand-ins for the company-data services.

#include <functional>
#include <map>
#include <string>

#include "fixture.h"
#include "platform/table/structure.h"
#include "shell/bovito.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/munkamappa.h"

namespace vexo::masterdata::testing {

inline const char* kPartner = "ABCD2014/partner.dbf";

struct PartnerFolder : DataFolder {
    shell::Globals g;
    shell::ScriptedPrompter prompter;
    shell::FormRegistry forms;
    std::vector<std::string> notices;

    PartnerFolder() {
        table::set_lock_wait_ms(200);
        fs::create_directory("ABCD2014");
        shell::SchemaPass pass;
        pass.target = dir / "ABCD2014";
        pass.dictionary = dir / "struct.dbf";
        pass.template_folder = dir;
        pass.collation = CollationKind::Hungarian;
        pass.only_table = "PARTNER.DBF";
        auto st = shell::schema_pass(pass);
        EXPECT_TRUE(st.ok()) << (st.ok() ? "" : st.error().message);
        g.set_year(2014);
        g.set_company_year("ABCD", 2014);
        g.engbelvo = true;
        g.prgsn = "SN1";
    }
    ~PartnerFolder() { table::set_lock_wait_ms(2000); }

    shell::TorzsKornyezet kornyezet() {
        shell::TorzsKornyezet e = env(g, prompter);
        e.urlapok = &forms;
        e.jelzes = [this](const std::string& s) { notices.push_back(s); };
        return e;
    }

    // Appends a partner; `deleted` marks it deleted.
    static void partner(int64_t code, const std::string& name, const table::FieldValues& more = {}, bool deleted = false) {
        auto c = table::Cursor::open(kPartner);
        ASSERT_TRUE(c.ok()) << c.error().message;
        table::FieldValues v = {{"partazon", Value(Decimal(code))}, {"partnev", Value(name)}};
        v.insert(v.end(), more.begin(), more.end());
        ASSERT_TRUE(c->append(v).ok());
        if (deleted) {
            ASSERT_TRUE(c->go_bottom().ok());
            ASSERT_TRUE(c->delete_record().ok());
        }
    }

    // A stored field of the partner with the code (trimmed text).
    static Value stored(int64_t code, const char* f) {
        auto c = table::Cursor::open(kPartner, table::OpenMode::ReadOnly);
        EXPECT_TRUE(c.ok());
        c->set_show_deleted(true);
        auto found = c->locate([&](const table::Record& r) {
            auto v = r.get("partazon");
            return v && v->is_numeric() && v->as_decimal().to_int64() == code;
        });
        EXPECT_TRUE(found.ok() && *found) << "no partner " << code;
        if (!found.ok() || !*found) return Value();
        Value v = *c->get(f);
        if (v.is_text()) v = Value(shell::text::trim(v.text()));
        return v;
    }

    // The company-data query answers `answer`; on 0 it writes the result record `fields`.
    void drev2dbf(int answer, std::map<std::string, std::string> fields = {}) {
        forms.add("drev2dbf", [this, answer, fields](const std::vector<Value>& args) {
            asked.push_back(args.empty() || !args[0].is_text() ? std::string() : args[0].text());
            if (answer == 0) {
                auto path = shell::session_file("drev2dbf.dbf");
                std::vector<table::FieldDef> defs;
                for (const char* f : {"cegnev", "cegforma", "varos", "cim", "email", "szlabank", "szlaszam"})
                    defs.push_back({f, 'C', 100});
                defs.push_back({"irszam", 'C', 10});
                defs.push_back({"adoszam", 'C', 13});
                defs.push_back({"nyilvszam", 'C', 20});
                table::CreateOptions o;
                o.overwrite = true;
                EXPECT_TRUE(table::create_table(path->string(), defs, o).ok());
                auto c = table::Cursor::open(path->string());
                table::FieldValues v;
                for (auto& [k, x] : fields) v.emplace_back(k, Value(x));
                EXPECT_TRUE(c->append(v).ok());
            }
            return Value(int64_t(answer));
        });
    }
    std::vector<std::string> asked;  // the tax numbers the query was given
};

}  // namespace vexo::masterdata::testing
