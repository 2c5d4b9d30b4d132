/*
 * Checks reference-counted COM objects, their owning pointers and Variant. Probe reports through a
 * flag whether it still exists, which shows when the last owner has let go.
 */
#include <gtest/gtest.h>

#include "base/RefCounted.h"
#include "base/UniqueHandle.h"
#include "base/Variant.h"

namespace qo {
namespace {

struct IProbe : IUnknown {
    static constexpr IID kIid = pkl::MakeGuid("{0123ABCD-4567-89EF-FEDC-BA9876543210}");
};

class Probe : public RefCounted<IProbe> {
public:
    explicit Probe(bool& alive) : m_alive(alive) { m_alive = true; }
    ~Probe() override { m_alive = false; }
    HRESULT QueryInterface(REFIID id, void** out) override { return AnswerQuery<IProbe>(this, id, out); }

private:
    // Refers to the test's own flag, which must therefore outlive the object.
    bool& m_alive;
};

TEST(InterfaceId, AgreesWithTheSystemsParser) {
    IID parsed;
    ASSERT_EQ(IIDFromString(L"{0123ABCD-4567-89EF-FEDC-BA9876543210}", &parsed), S_OK);
    EXPECT_TRUE(parsed == IProbe::kIid);
}

TEST(ComPtr, TheLastOwnerDestroysTheObject) {
    bool alive = false;
    ComPtr<IUnknown> first = MakeCom<Probe>(alive);
    // Probe answers only for IProbe, so even a query for IUnknown comes back empty.
    EXPECT_FALSE(Query<IUnknown>(first.Get()));
    ComPtr<IProbe> second = Query<IProbe>(first.Get());
    first.Reset();
    EXPECT_TRUE(alive);
    second = nullptr;
    EXPECT_FALSE(alive);
}

TEST(Variant, CopiesThroughReferencesAndKeepsItsValueWhenAConversionFails) {
    Variant text(L"abc");
    Variant reference;
    // The reference points back at the destination. If CopyFrom cleared text first, it would
    // destroy the string that it is about to copy.
    reference.vt = VT_VARIANT | VT_BYREF;
    reference.pvarVal = &text;
    ASSERT_EQ(text.CopyFrom(reference), S_OK);
    EXPECT_EQ(ViewOf(text.bstrVal), L"abc");

    Variant number(7);
    EXPECT_EQ(number.ConvertFrom(text, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(number.lVal, 7);
}

}  // namespace
}  // namespace qo
