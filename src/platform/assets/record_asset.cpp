/*
 * Registers one loader that serves all record types: it finds the type named in the document,
 * creates an empty record, fills its fields from "value" and runs the type's own check last.
 * Assets that fields refer to are loaded through the same database, and problems come out as asset
 * errors.
 */
#include "platform/assets/record_asset.h"

#include "platform/assets/asset_database.h"
#include "platform/assets/database_asset_resolver.h"
#include "platform/reflect/type_registry.h"

namespace sw {

void RegisterRecordKind(AssetDatabase& db) {
    db.RegisterKind("record", typeid(void), [](const AssetSource& src, AssetDatabase& d) -> std::shared_ptr<void> {
            const Value& doc = *src.document;
            const Value* name = doc.Find("type");
            if (!name || !name->isString()) throw AssetError(src.file, "/type", "a record needs a \"type\"");
            const TypeInfo* type = d.types().Find(name->asString());
            if (!type || !type->createRecord)
                throw AssetError(src.file, "/type", "unknown record type \"" + name->asString() + "\"");
            const TypeInfo* wanted = d.types().Find(src.requested);
            // The loader is registered for any type, so the database does no matching; this test
            // is what makes the cast in Load<T> valid.
            if (src.requested != typeid(void) && type->type != src.requested)
                throw AssetError(src.file, "/type", "expected a " + (wanted ? wanted->name : std::string("different")) +
                                                        " record, found " + type->name);
            const Value* value = doc.Find("value");
            if (!value || !value->isObject()) throw AssetError(src.file, "/value", "a record needs a \"value\" object");
            std::shared_ptr<void> rec = type->createRecord();
            ReadContext ctx(d.types(), true);
            DatabaseAssetResolver assets(&d);
            ctx.assets = &assets;
            ctx.PushPath("value");
            try {
                d.types().ReadFields(rec.get(), *type, *value, ctx);
            } catch (const FieldError& e) {
                // A text such as "/value/speed: too large" splits into the pointer "/value/speed"
                // and the reason "too large"; one without a pointer is placed at "/value".
                throw AssetError::FromFieldError(src.file, e.what(), "/value");
            }
            if (type->checkRecord)
                if (std::optional<RecordProblem> problem = type->checkRecord(rec.get()))
                    throw AssetError(src.file, "/value" + problem->pointer, problem->reason);
            return rec;
        });
}

}  // namespace sw
