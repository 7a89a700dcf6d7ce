/*
 * Keeps a process-wide list of resource tables and finds dialogs and icon groups in them by
 * number. Registration returns the table's own address as the instance handle, and lookups match a
 * handle against the registered addresses. Only pointers are stored, so a table must outlive its
 * use. The mutex guards the list, not the contents of the tables.
 */
#include "resource_tables.h"

#include <mutex>
#include <vector>

namespace orva::dialog {
namespace {

std::mutex tablesMutex;
// Built on first use, so registration works even during static initialisation. Callers hold
// tablesMutex while they use the reference.
std::vector<const ResourceTable*>& registered_tables()
{
    static std::vector<const ResourceTable*> tables;
    return tables;
}

}  // namespace

const ResourceTable* table_for_instance(HINSTANCE instance)
{
    std::lock_guard lock(tablesMutex);
    auto& tables = registered_tables();
    if (instance == nullptr) return tables.empty() ? nullptr : tables.front();
    for (const ResourceTable* table : tables)
        if (reinterpret_cast<HINSTANCE>(const_cast<ResourceTable*>(table)) == instance)
            return table;
    return nullptr;
}

std::optional<WORD> resource_number(LPCWSTR name)
{
    // Must come before any read through name, which may be a number in pointer form and not an
    // address.
    if (IS_INTRESOURCE(name)) return LOWORD(name);
    if (name[0] != u'#' || name[1] == 0) return std::nullopt;
    unsigned value = 0;
    for (LPCWSTR p = name + 1; *p; ++p) {
        if (*p < u'0' || *p > u'9') return std::nullopt;
        value = value * 10 + unsigned(*p - u'0');
        // Checking after each digit keeps the sum from overflowing: "#65536" fails at its last
        // digit.
        if (value > 0xFFFF) return std::nullopt;
    }
    return WORD(value);
}

const DialogTemplate* find_dialog_template(HINSTANCE instance, LPCWSTR name)
{
    const ResourceTable* table = table_for_instance(instance);
    std::optional<WORD> id = resource_number(name);
    if (table == nullptr || !id || table->dialogs == nullptr) return nullptr;
    for (UINT i = 0; i < table->dialogCount; ++i)
        if (table->dialogs[i].id == *id) return table->dialogs[i].dialog;
    return nullptr;
}

const IconGroupResource* find_icon_group(HINSTANCE instance, LPCWSTR name)
{
    const ResourceTable* table = table_for_instance(instance);
    std::optional<WORD> id = resource_number(name);
    if (table == nullptr || !id || table->iconGroups == nullptr) return nullptr;
    for (UINT i = 0; i < table->iconGroupCount; ++i)
        if (table->iconGroups[i].id == *id) return &table->iconGroups[i];
    return nullptr;
}

}  // namespace orva::dialog

HINSTANCE WINAPI orva_register_resource_table(const ResourceTable* table)
{
    if (table == nullptr) return nullptr;
    std::lock_guard lock(orva::dialog::tablesMutex);
    auto& tables = orva::dialog::registered_tables();
    // Registering a table again keeps its place, so the default for a null instance does not
    // change.
    bool known = false;
    for (const ResourceTable* t : tables) known = known || t == table;
    if (!known) tables.push_back(table);
    return reinterpret_cast<HINSTANCE>(const_cast<ResourceTable*>(table));
}
