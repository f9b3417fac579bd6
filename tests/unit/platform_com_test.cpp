// COM as the plug-in and the host use it: a start count per thread, and a class table that
// CoRegisterClassObject fills and CoCreateInstance reads.
#include <gtest/gtest.h>

#include <thread>

#include "platform/win32.h"

namespace {

// Made-up identifiers, so that no real class or interface is met by chance.
const CLSID kTestClass = {0x5A0C1D2E, 0x7B3F, 0x4E61, {0x9A, 0x12, 0x33, 0x44, 0, 0, 0, 1}};
// Differs from kTestClass in the last byte only, so a lookup that compared less than the whole
// identifier would find the wrong class.
const CLSID kOtherClass = {0x5A0C1D2E, 0x7B3F, 0x4E61, {0x9A, 0x12, 0x33, 0x44, 0, 0, 0, 2}};
const IID kUnknownInterface = {0x5A0C1D2E, 0x7B3F, 0x4E61, {0x9A, 0x12, 0x33, 0x44, 0, 0, 0, 3}};

// Objects on the stack whose reference counts the tests read; nothing is deleted on Release.
struct CountedObject : IUnknown {
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown) {
            *object = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // A plain integer is enough, because a test that uses the object on another thread joins that
    // thread before reading the count.
    ULONG TRELLON_COM_CALL AddRef() override { return ++references; }
    ULONG TRELLON_COM_CALL Release() override { return --references; }
    // The first reference stands for the test's own hold on the object, so balanced calls bring
    // the count back to 1, not to 0.
    ULONG references = 1;
};

struct CountingFactory : IClassFactory {
    HRESULT TRELLON_COM_CALL QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG TRELLON_COM_CALL AddRef() override { return ++references; }
    ULONG TRELLON_COM_CALL Release() override { return --references; }
    HRESULT TRELLON_COM_CALL CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        // Counted before the outer object is checked, so a request that is then refused still
        // shows that the factory was reached.
        ++instancesAsked;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        // Every request gets the same product, whose count thus tells how many references were
        // handed out. An interface it lacks comes back as E_NOINTERFACE with a null object.
        return product.QueryInterface(iid, object);
    }
    HRESULT TRELLON_COM_CALL LockServer(BOOL) override { return S_OK; }

    ULONG references = 1;
    int instancesAsked = 0;
    CountedObject product;
};

// Neither null nor a real object: when a failed call leaves null behind, CoCreateInstance itself
// must have written it.
void* const kUntouched = reinterpret_cast<void*>(1);

HRESULT Create(REFCLSID clsid, REFIID iid, void** object, IUnknown* outer = nullptr) {
    *object = kUntouched;
    return CoCreateInstance(clsid, outer, CLSCTX_INPROC_SERVER, iid, object);
}

class ComClassTable : public ::testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override {
        // The class is revoked while COM is still started and the factory, a member of this
        // fixture, still exists. A test that revokes it first must set cookie to 0, or it would be
        // revoked twice.
        if (cookie != 0) CoRevokeClassObject(cookie);
        CoUninitialize();
    }
    void Register() {
        // A failed ASSERT_EQ leaves this method only; the calling test goes on.
        ASSERT_EQ(CoRegisterClassObject(kTestClass, &factory, CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
    }
    CountingFactory factory;
    DWORD cookie = 0;
};

TEST(ComStart, CountsPerThreadAndEveryCallWantsItsUninitialize) {
    // A new thread begins with a start count of zero, whatever the test runner's own thread has
    // done with COM.
    std::thread fresh([] {
        void* object = nullptr;
        EXPECT_EQ(Create(kTestClass, IID_IUnknown, &object), CO_E_NOTINITIALIZED);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
        CoUninitialize();
        // Two starts less one leave the count at 1. The error now names the missing class, which
        // proves that COM is still running here.
        EXPECT_EQ(Create(kTestClass, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
        CoUninitialize();
        EXPECT_EQ(Create(kTestClass, IID_IUnknown, &object), CO_E_NOTINITIALIZED);
    });
    fresh.join();
}

TEST(ComStart, ClassRegistrationNeedsComOnTheThread) {
    std::thread fresh([] {
        CountingFactory factory;
        DWORD cookie = 0;
        EXPECT_EQ(CoRegisterClassObject(kTestClass, &factory, CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  CO_E_NOTINITIALIZED);
        // A refused registration must keep no reference, since the factory is a local that ends
        // with this thread.
        EXPECT_EQ(factory.references, 1u);
    });
    fresh.join();
}

TEST_F(ComClassTable, RegisteredClassMakesInstancesWhileItHoldsItsFactory) {
    Register();
    EXPECT_NE(cookie, 0u);
    // One reference is the test's own and one belongs to the class table, which gives it back on
    // revocation.
    EXPECT_EQ(factory.references, 2u);

    void* object = nullptr;
    ASSERT_EQ(Create(kTestClass, IID_IUnknown, &object), S_OK);
    EXPECT_EQ(object, static_cast<IUnknown*>(&factory.product));
    EXPECT_EQ(factory.product.references, 2u);
    EXPECT_EQ(factory.references, 2u);  // the lookup gave back what it took

    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    EXPECT_EQ(factory.references, 1u);
    // The cookie is spent after the first revocation, so a second one finds nothing to remove.
    EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
    cookie = 0;
    EXPECT_EQ(Create(kTestClass, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
}

TEST_F(ComClassTable, FailuresLeaveNoObject) {
    Register();
    void* object = nullptr;
    EXPECT_EQ(Create(kOtherClass, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(Create(kTestClass, kUnknownInterface, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    // Only the request for the unknown interface got this far; the one for the other class ended
    // at the table.
    EXPECT_EQ(factory.instancesAsked, 1);
    // Called directly because Create writes its marker through the pointer, which is null here.
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr),
              E_POINTER);
}

TEST_F(ComClassTable, EachRegistrationHasItsOwnCookie) {
    Register();
    CountingFactory other;
    DWORD otherCookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kOtherClass, &other, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                    &otherCookie),
              S_OK);
    EXPECT_NE(otherCookie, cookie);
    // This factory is a local, destroyed before TearDown runs, so it has to leave the table within
    // the test.
    EXPECT_EQ(CoRevokeClassObject(otherCookie), S_OK);
    EXPECT_EQ(other.references, 1u);
    void* object = nullptr;
    EXPECT_EQ(Create(kTestClass, IID_IUnknown, &object), S_OK);  // the first is still there
}

#ifndef _WIN32
// Our stand-in's choices where Windows would go further: the class table is shared by every
// thread (the host registers the simulated device on one thread, the plug-in may start COM on
// another), and no class is aggregated.
TEST_F(ComClassTable, AnyThreadWithComFindsTheClass) {
    Register();
    std::thread other([] {
        // The table is shared but the start count is not, so this thread has to start COM for
        // itself.
        CoInitialize(nullptr);
        void* object = nullptr;
        EXPECT_EQ(Create(kTestClass, IID_IUnknown, &object), S_OK);
        EXPECT_NE(object, nullptr);
        CoUninitialize();
    });
    other.join();
    // The thread drops its pointer without a Release, so the product keeps its own reference and
    // the one handed out.
    EXPECT_EQ(factory.product.references, 2u);
}

TEST_F(ComClassTable, OuterObjectIsRefusedBeforeTheFactoryIsAsked) {
    Register();
    CountedObject outer;
    void* object = nullptr;
    EXPECT_EQ(Create(kTestClass, IID_IUnknown, &object, &outer), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    // Zero shows that the refusal came from CoCreateInstance, as this factory would have given the
    // same error for an outer object.
    EXPECT_EQ(factory.instancesAsked, 0);
}
#endif

TEST(ComIdentifiers, AreTheStandardOnes) {
    const IID unknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    const IID classFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    EXPECT_TRUE(IID_IUnknown == unknown);
    EXPECT_TRUE(IID_IClassFactory == classFactory);
    EXPECT_FALSE(IID_IUnknown == IID_IClassFactory);
    IID lastByte = unknown;
    // Changes the last of the 16 bytes only, so a comparison that stops early would call the two
    // equal.
    lastByte.Data4[7] = 0x47;
    EXPECT_FALSE(lastByte == unknown);
}

}  // namespace
