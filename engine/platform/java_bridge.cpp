/*
 * Lets game code that talks to Android plugins through Java-style calls run on the desktop.
 * Classes are registered by name as C++ bodies, and calls and field reads find their target by
 * string, logging an error and giving an empty value when it is absent. Messages travel the other
 * way: PostMessage queues them under a mutex, and OnEarlyUpdate delivers them in a later frame to
 * handlers on the named object. AddMessageHandler and RegisterClass take no lock, so they must
 * stay on the thread that runs OnEarlyUpdate.
 */
#include "engine/platform/java_bridge.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

// Null comes in two forms: no value at all, and an object value whose pointer is null.
bool JavaValue::isNull() const {
  if (std::holds_alternative<std::monostate>(v_)) return true;
  if (auto* o = std::get_if<std::shared_ptr<JavaObjectBody>>(&v_)) return *o == nullptr;
  return false;
}

std::shared_ptr<JavaObjectBody> JavaValue::AsObject() const {
  if (auto* o = std::get_if<std::shared_ptr<JavaObjectBody>>(&v_)) return *o;
  return nullptr;
}

// nullopt means there is no such method, which differs from a method that ran and returned a null
// JavaValue; CallOn logs only the first.
std::optional<JavaValue> JavaMethodTable::Invoke(std::string_view method, JavaArgs args) {
  auto it = methods_.find(std::string(method));
  if (it == methods_.end()) return std::nullopt;
  return it->second(args);
}

std::optional<JavaValue> JavaMethodTable::GetField(std::string_view field) {
  auto it = fields_.find(std::string(field));
  if (it == fields_.end()) return std::nullopt;
  return it->second;
}

namespace java_detail {

// Both failures are logged here and end in an empty value, so the caller carries on with a default
// instead of stopping.
JavaValue CallOn(const std::shared_ptr<JavaObjectBody>& body, std::string_view what,
                 std::string_view method, JavaArgs args) {
  if (!body) {
    LogError("Java bridge: call of \"" + std::string(method) + "\" on a null " + std::string(what));
    return {};
  }
  std::optional<JavaValue> r = body->Invoke(method, args);
  if (!r) {
    LogError("Java bridge: " + body->javaClassName() + " has no method \"" + std::string(method) +
             "\"");
    return {};
  }
  return *r;
}

JavaValue FieldOf(const std::shared_ptr<JavaObjectBody>& body, std::string_view what,
                  std::string_view field) {
  if (!body) {
    LogError("Java bridge: field \"" + std::string(field) + "\" of a null " + std::string(what));
    return {};
  }
  std::optional<JavaValue> r = body->GetField(field);
  if (!r) {
    LogError("Java bridge: " + body->javaClassName() + " has no field \"" + std::string(field) +
             "\"");
    return {};
  }
  return *r;
}

static void Mismatch(const char* wanted) {
  LogError(std::string("Java bridge: result is not a ") + wanted);
}

// The conversions share one rule: null quietly becomes the type's default (false, 0, empty),
// because a null may be a proper result or a failure already logged by CallOn or FieldOf. A
// non-null value of another kind is logged and gives the same default.
template <>
bool Convert<bool>(const JavaValue& v) {
  if (auto* b = v.AsBool()) return *b;
  if (!v.isNull()) Mismatch("boolean");
  return false;
}
template <>
int Convert<int>(const JavaValue& v) {
  if (auto* i = v.AsInt()) return *i;
  if (!v.isNull()) Mismatch("int");
  return 0;
}
template <>
std::string Convert<std::string>(const JavaValue& v) {
  if (auto* s = v.AsString()) return *s;
  if (!v.isNull()) Mismatch("string");
  return {};
}
template <>
AndroidJavaObject Convert<AndroidJavaObject>(const JavaValue& v) {
  if (auto o = v.AsObject()) return AndroidJavaObject(std::move(o));
  if (!v.isNull()) Mismatch("object");
  return {};
}

}  // namespace java_detail

// The lookup happens once, at construction, so a class registered afterwards is not seen by this
// instance.
AndroidJavaClass::AndroidJavaClass(std::string_view className) : className_(className) {
  if (JavaBridge* bridge = JavaBridge::Current()) statics_ = bridge->FindClass(className);
}

namespace {

// Gives each JavaBridge its own number, counting from 1; atomic so that two bridges made on
// different threads cannot draw the same one.
std::atomic<uint64_t> nextSerial{1};

// The desktop stands in for the activity and its application context; plugins receive them as
// arguments and may ask for the context, as they would on a phone.
std::shared_ptr<JavaObjectBody> MakePlayerClass() {
  auto context = std::make_shared<JavaMethodTable>("mossgate.engine.DesktopContext");
  auto activity = std::make_shared<JavaMethodTable>("mossgate.engine.DesktopActivity");
  // The lambda shares ownership of the context, which keeps it alive as long as the activity and
  // returns the same object on each call.
  activity->Define("getApplicationContext", [context](JavaArgs) { return JavaValue(context); });
  auto player = std::make_shared<JavaMethodTable>(JavaBridge::kPlayerClass);
  player->DefineField("currentActivity", JavaValue(std::shared_ptr<JavaObjectBody>(activity)));
  return player;
}

}  // namespace

JavaBridge::JavaBridge() : serial_(nextSerial.fetch_add(1)) {
  RegisterClass(kPlayerClass, MakePlayerClass());
}

JavaBridge::~JavaBridge() = default;

JavaBridge* JavaBridge::Current() {
  App* app = App::Current();
  return app ? app->GetSystem<JavaBridge>() : nullptr;
}

// Repeated calls return the bridge already in the app, so callers need not know who came first.
JavaBridge& JavaBridge::Ensure(App& app) {
  if (JavaBridge* b = app.GetSystem<JavaBridge>()) return *b;
  return *app.AddSystem(std::make_unique<JavaBridge>());
}

// A second registration under the same name replaces the first.
void JavaBridge::RegisterClass(const std::string& className,
                               std::shared_ptr<JavaObjectBody> statics) {
  classes_[className] = std::move(statics);
}

void JavaBridge::UnregisterClass(const std::string& className) {
  classes_.erase(className);
}

std::shared_ptr<JavaObjectBody> JavaBridge::FindClass(std::string_view className) const {
  auto it = classes_.find(std::string(className));
  return it == classes_.end() ? nullptr : it->second;
}

// The message is stamped with the current frame number, which OnEarlyUpdate compares to decide
// when it may go out.
void JavaBridge::PostMessage(std::string objectName, std::string methodName, std::string message) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back({std::move(objectName), std::move(methodName), std::move(message),
                    frame_.load(std::memory_order_relaxed)});
}

size_t JavaBridge::pendingMessageCount() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

// Adding the same receiver and method twice makes two entries, and both run for each message. The
// raw pointer stored beside the Ref is a key for comparing, used by RemoveMessageHandlers and
// Deliver.
void JavaBridge::AddMessageHandler(Component* receiver, std::string methodName,
                                   std::function<void(const std::string&)> handler) {
  if (!receiver || !handler) return;
  handlers_.push_back(
      {Ref<Component>(receiver), receiver, std::move(methodName), std::move(handler)});
}

void JavaBridge::RemoveMessageHandlers(const Component* receiver) {
  std::erase_if(handlers_, [&](const Handler& h) { return h.key == receiver; });
}

void JavaBridge::OnEarlyUpdate() {
  // Only messages posted in an earlier frame go out now; one posted while delivering (or later in
  // this frame) waits for the next frame, so a plugin never re-enters the game in the same frame.
  uint64_t now = frame_.fetch_add(1, std::memory_order_relaxed) + 1;
  // Say the counter was 5: now is 6, so messages stamped 5 are due, while one posted by a handler
  // is stamped 6 and waits until now is 7.
  std::vector<Message> due;
  {
    // The lock ends before delivery, since a handler may call PostMessage, which takes the same
    // mutex.
    std::lock_guard lock(queueMutex_);
    // The stable form keeps posting order on both sides: stamps 5, 5, 6 with now = 6 split into
    // the first two, due, and the last, kept.
    auto split = std::stable_partition(queue_.begin(), queue_.end(),
                                       [&](const Message& m) { return m.postedFrame < now; });
    due.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(split));
    queue_.erase(queue_.begin(), split);
  }
  for (const Message& m : due) Deliver(m);
}

// Entries of destroyed receivers go first; otherwise a new component allocated at an old address
// could match a stale key.
void JavaBridge::Deliver(const Message& m) {
  std::erase_if(handlers_, [](const Handler& h) { return !h.receiver; });
  GameObject* target = GameObject::Find(m.objectName);
  if (!target) {
    LogWarning("Java bridge: message \"" + m.methodName + "\" for missing object \"" +
               m.objectName + "\" dropped");
    return;
  }
  // Copy the matching handlers first: a handler may add or remove handlers while it runs.
  std::vector<std::pair<Ref<Component>, std::function<void(const std::string&)>>> calls;
  // Calls run in the order of the object's components, and within one component in the order its
  // handlers were added.
  for (const auto& c : target->components())
    for (const Handler& h : handlers_)
      if (h.key == c.get() && h.methodName == m.methodName) calls.emplace_back(h.receiver, h.fn);
  if (calls.empty()) {
    LogWarning("Java bridge: object \"" + m.objectName + "\" has no receiver for \"" +
               m.methodName + "\"");
    return;
  }
  // Each receiver is tested again just before its call, as an earlier handler may have destroyed
  // it. A handler removed during this loop still runs if its receiver is alive, because the list
  // is a snapshot.
  for (auto& [receiver, fn] : calls)
    if (receiver) fn(m.message);
}

// Messages still waiting are dropped without delivery. Clearing the handlers also releases
// whatever their functions captured; registered classes stay until the bridge is destroyed.
void JavaBridge::OnShutdown() {
  std::lock_guard lock(queueMutex_);
  queue_.clear();
  handlers_.clear();
}

}  // namespace eng
