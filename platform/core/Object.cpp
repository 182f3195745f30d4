/*
 * Follows the base links of class records to answer type tests, and keeps the map from class name
 * to record that the class factory searches.
 */
#include "Object.h"

#include <cstring>
#include <map>
#include <string>

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                             nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

namespace {
// Built on first use, so registrars running during static initialisation in any source file find
// the map ready whatever their order.
std::map<std::string, const CRuntimeClass*>& Factory() {
    static std::map<std::string, const CRuntimeClass*> classes;
    return classes;
}
} // namespace

// A name registered again replaces the earlier record.
void CRuntimeClass::Register(const CRuntimeClass* rtc) { Factory()[rtc->m_lpszClassName] = rtc; }

const CRuntimeClass* CRuntimeClass::FromName(const char* className) {
    auto it = Factory().find(className ? className : "");
    return it == Factory().end() ? nullptr : it->second;
}
