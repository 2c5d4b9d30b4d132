/*
 * Drives automation wrappers against fake collections and checks what a late-bound call reports
 * back. A test builds a fake, puts a wrapper around it, and then sets or reads the fake's public
 * fields through its own pointer, so a new value takes effect at the next call through the
 * wrapper. Outcome cuts an answer down to a number, which lets raised messages and returned
 * statuses share one table. The factory test asks which interface id decides the kind of a
 * wrapper. The lock test needs the process-wide lock to be free on the calling thread when it
 * starts.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "LateCall.h"
#include "automation/file/ChannelFormatterInt.h"
#include "automation/file/DirectAccessChannelsInt.h"
#include "automation/tree/ChannelsInt.h"
#include "automation/tree/PropertiesInt.h"
#include "automation/wrapper/InterfaceFactory.h"
#include "base/CriticalSection.h"
#include "datacache/ErrCode.h"
#include "dispatch/ErrorRow.h"
#include "liroImpl/model/PluginVersion.h"
#include "liroImpl/model/RootImpl.h"
#include "liroImpl/model/com/NamedCollectionImpl.h"

namespace liro::test {
namespace {

using namespace qo;
using namespace qo::qar::liroImpl;
using qo::dispatch::TextOf;
using qo::qar::com::cErrCode;

// The message number that a late call raised, or the status that it returned.
std::wstring Outcome(const Variant& result) {
    // A status is printed as a signed decimal number, so E_UNEXPECTED, 0x8000FFFF, becomes
    // "-2147418113".
    if (result.vt == VT_ERROR)
        return std::to_wstring(result.scode);
    const std::wstring text = TextOf(result);
    // A text such as "254: ..." is cut to "254". Without a colon find gives npos, and substr then
    // keeps the whole text.
    return text.substr(0, text.find(L':'));
}

// A block's channels whose changes all fail as the test says.
class RefusingChannels final
    : public RefCounted<
          qar::com::tNamedCollectionImpl<IDirectAccessChannelCollectionImpl, IDirectAccessChannelImpl*>> {
public:
    // The enumerator itself is thrown, not an exception object, so only a handler for cErrCode or
    // a catch-all stops it.
    ComPtr<IDirectAccessChannelImpl> AddChannel(std::wstring_view, enumDataType) override { throw thrown; }
    StringBase RenameChannel(std::wstring_view, std::wstring_view) override { return {}; }
    HRESULT RemoveAll() override { return code; }
    HRESULT Swap(std::int32_t, std::int32_t) override { return code; }

    // Both answers are read at the time of the call. A test has to set them before the call that
    // it wants to fail.
    cErrCode thrown = cErrCode::kExit;
    HRESULT code = S_OK;
};

TEST(DirectAccessChannels, RaiseTheMessageOfEachListedFailure) {
    const auto channels = MakeCom<RefusingChannels>();
    const auto object = MakeCom<CDirectAccessChannelsInt>(channels.Get());

    const auto add = [&](cErrCode thrown) {
        channels->thrown = thrown;
        return TextOf(LateCall(*object, L"Add", {Variant(L"x"), Variant(3)}));
    };
    EXPECT_EQ(add(cErrCode::kEmptyName),
              L"212: The text x is not a valid value for the argument Name of the method Add.");
    EXPECT_EQ(add(cErrCode::kOutOfMemory), L"207: The application is out of memory.");
    // Unlike the two codes above, this one must leave an empty text, so not every thrown code
    // becomes a message.
    EXPECT_EQ(add(cErrCode::kBadCharacterFormat), L"");

    // The same status from below surfaces differently by method. E_FAIL makes RemoveAll raise
    // message 228, while Swap turns it into E_UNEXPECTED. E_NOTIMPL is message 254 for both, and
    // E_UNEXPECTED passes through both as a plain status.
    for (const auto& [code, removeAll, swap] : {
             std::tuple(E_FAIL, L"228", L"-2147418113"),
             std::tuple(E_ACCESSDENIED, L"228", L"-2147418113"),
             std::tuple(E_NOTIMPL, L"254", L"254"),
             std::tuple(E_UNEXPECTED, L"-2147418113", L"-2147418113"),
             std::tuple(S_OK, L"0", L"0"),
         }) {
        channels->code = code;
        EXPECT_EQ(Outcome(LateCall(*object, L"RemoveAll")), removeAll) << std::hex << code;
        EXPECT_EQ(Outcome(LateCall(*object, L"Swap", {Variant(1), Variant(2)})), swap) << std::hex << code;
    }
}

// A formatter of a block of a kind that the script does not know.
class KindlessFormatter final : public RefCounted<IAbstractChannelFormatterImpl> {
public:
    // No interface is offered, so neither a query nor IsKindOf gives a hint of the kind.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        return qar::com::RefuseQuery(out);
    }
    bool IsKindOf(enumBlockKind) const override { return false; }
};

TEST(ChannelFormatter, OfNoKnownKindIsUnexpected) {
    IDispatch* result = nullptr;
    // The temporary formatter lives until the end of the full expression, so the raw pointer stays
    // valid during the call.
    EXPECT_EQ(automation::WrapChannelFormatter(MakeCom<KindlessFormatter>().Get(), &result), E_UNEXPECTED);
    EXPECT_EQ(automation::WrapChannelFormatter(nullptr, &result), E_UNEXPECTED);
    // After both failures the out pointer is still null, so a caller has nothing to release.
    EXPECT_EQ(result, nullptr);
}

// Offers its channel by the implicit channel's id alone.
class ImplicitOnly final : public RefCounted<IUnknown> {
public:
    explicit ImplicitOnly(ComPtr<IImplicitChannelImpl> channel) : m_channel(std::move(channel)) {}

    // Copying the ComPtr takes a new reference and Detach hands it to the caller, which is the
    // count that COM expects of QueryInterface. Every other id is refused, even that of IUnknown,
    // and the out pointer is then set to null.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        *out = id == pkl::IidOf<IImplicitChannelImpl>() ? ComPtr<IImplicitChannelImpl>(m_channel).Detach()
                                                        : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }

private:
    ComPtr<IImplicitChannelImpl> m_channel;
};

// Wraps one implicit channel twice per factory: first behind ImplicitOnly, which hides its other
// interfaces, and then directly. The order in which a factory tries the ids decides the kind of
// wrapper, so a change of that order shows up in one of the two halves.
TEST(WrapperFactory, TriesTheImplicitChannelBeforeThePlainElement) {
    const auto root = MakeCom<RootImpl>(L"root", kVersion1_7);
    ComPtr<IChannelGroupImpl> group;
    ComPtr<IChannelCollectionImpl> channels;
    ComPtr<IImplicitChannelImpl> implicit;
    ASSERT_EQ(root->AddChannelGroup(L"g", group.Put()), S_OK);
    ASSERT_EQ(group->get_Channels(channels.Put()), S_OK);
    // The first Variant, 1, is the value that StartValue must give back through the wrapper.
    ASSERT_EQ(channels->AddImplicitChannel(L"i", Variant(1), Variant(2), eR64, 3, implicit.Put()), S_OK);

    for (const ICqarInterfaceFactory* factory :
         {&CCqarInterfaceFactory::Instance(), &CDAChannelFactory::Instance()}) {
        ComPtr<IDispatch> wrapper;
        // Only the implicit id gets an answer here, so a factory that stopped at the channel's own
        // id would find nothing to wrap as an implicit channel.
        ASSERT_EQ(factory->CreateWrapper(MakeCom<ImplicitOnly>(implicit).Get(), wrapper.Put()), S_OK);
        EXPECT_TRUE(Query<IImplicitChannel>(wrapper.Get()));
        EXPECT_EQ(TextOf(LateCall(*wrapper, L"StartValue")), L"1");
        // Whatever answers the channel's own id is a channel first.
        ASSERT_EQ(factory->CreateWrapper(implicit.Get(), wrapper.Put()), S_OK);
        EXPECT_FALSE(Query<IImplicitChannel>(wrapper.Get()));
    }
}

// Notes whether the process-wide lock is held while it counts or removes.
template <class Collection>
class LockWatch : public RefCounted<qar::com::tNamedCollectionImpl<Collection>> {
public:
    HRESULT Count(std::uint32_t* count) override {
        // Ownership is asked for the current thread. This works because the wrapper calls the fake
        // on the same thread that runs the test.
        heldWhileCounting = ProcessWideLock().IsOwnedByCurrentThread();
        *count = 0;
        return S_OK;
    }
    HRESULT RemoveAll() override {
        heldWhileRemoving = ProcessWideLock().IsOwnedByCurrentThread();
        return S_OK;
    }

    // Each call overwrites its flag, so a flag tells about the latest call and not whether the
    // lock was ever held.
    bool heldWhileCounting = false;
    bool heldWhileRemoving = false;
};

// Completes LockWatch for properties. Both the lock test and the copy test use it, and of the
// methods added here only AddProperties has an answer that a test can choose.
class PropertyWatch final : public LockWatch<IPropertyCollectionImpl> {
public:
    HRESULT AddText(std::wstring_view, std::wstring_view, IPropertyImpl**) override { return E_NOTIMPL; }
    HRESULT Add(std::wstring_view, const VARIANT&, IPropertyImpl**) override { return E_NOTIMPL; }
    HRESULT AddProperties(IPropertyCollectionImpl*, std::wstring_view) override { return copied; }

    HRESULT copied = E_NOTIMPL;
};

// Completes LockWatch for channels with stubs. ExpectLocks reaches only Count and RemoveAll, which
// are inherited.
class ChannelWatch final : public LockWatch<IChannelCollectionImpl> {
public:
    HRESULT Add(std::wstring_view, enumDataType, IChannelImpl**) override { return E_NOTIMPL; }
    HRESULT AddDirectAccessChannel(IDirectAccessChannelImpl*) override { return E_NOTIMPL; }
    HRESULT AddImplicitChannel(std::wstring_view, const VARIANT&, const VARIANT&, enumDataType, std::int32_t,
                               IImplicitChannelImpl**) override {
        return E_NOTIMPL;
    }
    HRESULT AddCallbackChannel() override { return E_NOTIMPL; }
    HRESULT AddProcessedChannelFromChannel(IChannelImpl*, IChannelProcessorImpl*,
                                           IProcessedChannelImpl**) override {
        return E_NOTIMPL;
    }
    HRESULT AddProcessedChannel(std::wstring_view, enumDataType, IChannelProcessorImpl*,
                                IProcessedChannelImpl**) override {
        return E_NOTIMPL;
    }
};

// Calls the same two methods first directly and then by late binding. The direct half must come
// first: its check that RemoveAll ran without the lock reads a flag that the late call then sets
// to true. countLocks says whether the direct get_Count is expected to take the lock itself, which
// is false for properties and true for channels.
template <class Watch, class Object>
void ExpectLocks(Watch& watch, Object& object, bool countLocks) {
    LONG count = 0;
    EXPECT_EQ(object.get_Count(&count), S_OK);
    EXPECT_EQ(watch.heldWhileCounting, countLocks);
    EXPECT_EQ(object.RemoveAll(), S_OK);
    EXPECT_FALSE(watch.heldWhileRemoving);
    // The script's calls hold it.
    LateCall(object, L"Count");
    // For channels the flag was already true, but the late call has written it anew, so the check
    // still concerns that call.
    EXPECT_TRUE(watch.heldWhileCounting);
    LateCall(object, L"RemoveAll");
    EXPECT_TRUE(watch.heldWhileRemoving);
}

TEST(CollectionLocks, TheScriptsCallsHoldTheLockAndOnlySomeInterfacesDo) {
    // If this thread already owned the lock, the checks for a held lock would pass without any
    // wrapper taking it.
    EXPECT_FALSE(ProcessWideLock().IsOwnedByCurrentThread());
    const auto properties = MakeCom<PropertyWatch>();
    ExpectLocks(*properties, *MakeCom<CPropertiesInt>(properties.Get()), false);
    const auto channels = MakeCom<ChannelWatch>();
    ExpectLocks(*channels, *MakeCom<CChannelsInt>(channels.Get(), CDAChannelFactory::Instance()), true);
}

// Both calls run against a target that answers E_POINTER. With a real properties object that
// answer is reported as message 213, as if NULL had been given, while a null source gets message
// 222.
TEST(Properties, AddPropertiesTellsNoSourceFromACopyThatFails) {
    const auto target = MakeCom<PropertyWatch>();
    const auto properties = MakeCom<CPropertiesInt>(target.Get());
    // The source is moved into the Variant, so the lambda takes its ComPtr by value and the caller
    // keeps its own reference.
    const auto copyFrom = [&](ComPtr<IDispatch> source) {
        return TextOf(LateCall(*properties, L"AddProperties", {Variant(std::move(source))}));
    };
    const ComPtr<IDispatch> source = MakeCom<CPropertiesInt>(MakeCom<PropertyWatch>().Get());
    target->copied = E_POINTER;
    EXPECT_EQ(
        copyFrom(source),
        L"213: The value NULL is not a valid value for the argument Properties of the method AddProperties.");
    // Nothing is no properties object, whatever the copy would answer.
    EXPECT_EQ(copyFrom(nullptr),
              L"222: The argument Properties of the method AddProperties must be a IProperties.");
}

}  // namespace
}  // namespace liro::test
