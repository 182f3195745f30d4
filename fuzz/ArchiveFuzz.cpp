// Feeds arbitrary bytes to the archive reader: values, strings, counts and objects of every class
// the factory knows. Any outcome but a CArchiveException (or a clean read) is a fault.
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/File.h"

#include <set>
#include <vector>

namespace {
// Collections do not own what they hold; free the whole graph once, whatever shares what.
void FreeGraph(CObject* ob, std::set<CObject*>& freed) {
    if (!ob || !freed.insert(ob).second)
        return;
    if (auto* list = DYNAMIC_DOWNCAST(CObList, ob)) {
        for (POSITION p = list->GetHeadPosition(); p;)
            FreeGraph(list->GetNext(p), freed);
    } else if (auto* array = DYNAMIC_DOWNCAST(CObArray, ob)) {
        for (CObject* item : *array)
            FreeGraph(item, freed);
    }
    delete ob;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMemFile file(data, size);
    // Everything read stays alive until the input ends: later tags may refer back to it.
    std::vector<CObject*> roots;
    try {
        CArchive ar(&file, CArchive::load, 512);
        for (int step = 0; step < 64 && ar.BytesRemaining(); ++step) {
            BYTE op;
            ar >> op;
            switch (op % 4) {
            case 0: {
                CString s;
                ar >> s;
                break;
            }
            case 1: {
                DWORD n = ar.ReadCount();
                (void)n;
                break;
            }
            case 2: {
                auto* list = new CObList;
                roots.push_back(list);
                list->Serialize(ar);
                break;
            }
            default: {
                roots.push_back(ar.ReadObject(nullptr));
                break;
            }
            }
        }
    } catch (const CException&) {
    }
    std::set<CObject*> freed;
    for (CObject* ob : roots)
        FreeGraph(ob, freed);
    return 0;
}
