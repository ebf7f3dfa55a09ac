#pragma once
// CObject and run-time class information: RUNTIME_CLASS, IsKindOf and CreateObject for classes
// declared with DECLARE_DYNAMIC / DECLARE_DYNCREATE and defined with the IMPLEMENT_ macros.
#include <cstring>

struct CRuntimeClass;

class CObject {
 public:
  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  // True when this object's class is cls or derives from it.
  bool IsKindOf(const CRuntimeClass* cls) const;
  static CRuntimeClass classCObject;
};

struct CRuntimeClass {
  const char* m_lpszClassName;
  CObject* (*m_pfnCreateObject)();  // null for classes that cannot be created by name
  CRuntimeClass* m_pBaseClass;
  // A new object of the class, or null when it has no creator.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  bool IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
      if (c == base) return true;
    return false;
  }
};

#define RUNTIME_CLASS(name) (&name::class##name)

#define DECLARE_DYNAMIC(name)                 \
 public:                                      \
  static CRuntimeClass class##name;           \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(name) \
  DECLARE_DYNAMIC(name)         \
  static CObject* CreateObject();

#define IMPLEMENT_DYNAMIC(name, base)                                              \
  CRuntimeClass name::class##name = {#name, nullptr, RUNTIME_CLASS(base)};         \
  CRuntimeClass* name::GetRuntimeClass() const { return &name::class##name; }

#define IMPLEMENT_DYNCREATE(name, base)                                            \
  CObject* name::CreateObject() { return new name; }                              \
  CRuntimeClass name::class##name = {#name, &name::CreateObject, RUNTIME_CLASS(base)}; \
  CRuntimeClass* name::GetRuntimeClass() const { return &name::class##name; }
