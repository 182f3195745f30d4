/*
 * Gives each class that uses the macros one static record, linked to its base's record, and lets
 * objects report theirs through a virtual call. Type tests walk those links and compare addresses,
 * not names. The DECLARE macro goes in the class body and the matching IMPLEMENT macro in one
 * source file, where the creatable kinds also register themselves before main uses the factory.
 * Creating by name then runs from FromName to the record's CreateObject.
 */
#pragma once
// The root of serialisable classes, run-time class records and the class factory by name.

#include "Types.h"

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF for classes that are not serialisable
    // Null for classes that cannot be created by name; CreateObject then returns null. Otherwise
    // the function makes the object with new and the caller owns it.
    CObject* (*m_pfnCreateObject)();
    // Null only at the root, which is what ends the walk in IsDerivedFrom.
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The class factory: every class declared with IMPLEMENT_DYNCREATE or IMPLEMENT_SERIAL is found here.
    static const CRuntimeClass* FromName(const char* className);
    static void Register(const CRuntimeClass* rtc);
};

// Set in a schema to let a reader accept every stored schema number and ask for it.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    // Goes by the schema alone: a class made with IMPLEMENT_DYNCREATE can be created by name and
    // still answers false here.
    bool IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }
    bool IsKindOf(const CRuntimeClass* rtc) const { return GetRuntimeClass()->IsDerivedFrom(rtc); }

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(name) (&name::class##name)

// Registers a class with the factory when the program starts.
struct CClassRegistrar {
    explicit CClassRegistrar(const CRuntimeClass* rtc) { CRuntimeClass::Register(rtc); }
};

// Leaves the access at public, so members that follow in the class need their own access label.
#define DECLARE_DYNAMIC(name)                                                                               \
public:                                                                                                     \
    static const CRuntimeClass class##name;                                                                 \
    static const CRuntimeClass* GetThisClass() { return &class##name; }                                     \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(name)                                                                             \
    DECLARE_DYNAMIC(name)                                                                                   \
    static CObject* CreateObject();

#define DECLARE_SERIAL(name) DECLARE_DYNCREATE(name)

// The name is pasted into an identifier and also becomes the factory key, so it must be given
// unqualified. The base needs a record of its own for the link.
#define VANTREL_IMPLEMENT_RUNTIMECLASS(name, base, schema, create)                                          \
    const CRuntimeClass name::class##name = {#name, static_cast<int>(sizeof(name)), schema, create,         \
                                             RUNTIME_CLASS(base)};                                           \
    const CRuntimeClass* name::GetRuntimeClass() const { return RUNTIME_CLASS(name); }

// No create function and no registrar, so FromName does not find a class that uses only this.
#define IMPLEMENT_DYNAMIC(name, base) VANTREL_IMPLEMENT_RUNTIMECLASS(name, base, 0xFFFF, nullptr)

// Needs a default constructor. The registrar is a static object, so it runs when its source file
// is initialised.
#define IMPLEMENT_DYNCREATE(name, base)                                                                     \
    CObject* name::CreateObject() { return new name; }                                                      \
    VANTREL_IMPLEMENT_RUNTIMECLASS(name, base, 0xFFFF, name::CreateObject)                                  \
    static const CClassRegistrar s_register##name(RUNTIME_CLASS(name));

// Differs from IMPLEMENT_DYNCREATE only in the schema, which must not be 0xFFFF or IsSerializable
// answers false.
#define IMPLEMENT_SERIAL(name, base, schema)                                                                \
    CObject* name::CreateObject() { return new name; }                                                      \
    VANTREL_IMPLEMENT_RUNTIMECLASS(name, base, schema, name::CreateObject)                                  \
    static const CClassRegistrar s_register##name(RUNTIME_CLASS(name));

// Checked down-cast: nullptr when the object is not of that class.
template <class T> T* DYNAMIC_DOWNCAST_T(CObject* ob) {
    // T must declare its own record: an inherited GetThisClass would test for the base, and the
    // static_cast would then go further than the test allows.
    return ob && ob->IsKindOf(T::GetThisClass()) ? static_cast<T*>(ob) : nullptr;
}
#define DYNAMIC_DOWNCAST(name, ob) DYNAMIC_DOWNCAST_T<name>(ob)
