/*
 * Checks the calls between the game and Java in both directions against a real virtual machine.
 * SetUp() creates the machine and has Java's start method load the game library; the two check
 * functions then look at what Java recorded of the game's calls and at what Java's calls changed
 * in the game. Both sides leave text behind, the game in the stage's log and the machine in
 * machineOutput, and the test ends by searching the first for tokens and the second for warnings.
 */
#include <dlfcn.h>

#include "Classes/app/BundleMgr.h"
#include "Classes/app/platform/KestroDelegate.h"
#include "Classes/app/platform/KestroPlatformApi.h"
#include "Classes/base/platform/JavaClass.h"
#include "Classes/base/platform/PlatformApi.h"
#include "Classes/model/dataInfo/role/UserRoleInfo.h"
#include "engine/platform/Jni.h"
#include "tests/app/AppFixture.h"

// The virtual machine is not built for the sanitizers: the leak check cannot scan a process that has run one, and the
// race detector cannot follow its locks.
static bool machineHasRun = false;
// LeakSanitizer asks this function before its check at exit, so a process that has not started a
// machine is still checked for leaks.
extern "C" int __lsan_is_turned_off() { return machineHasRun; }
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libjvm.so\nrace:/jvm/\nmutex:/jvm/\ndeadlock:/jvm/\n";
}

namespace {

using namespace velmora;
using testing::HasSubstr;

constexpr const char* kPlatformClass = "org/quillonx/cpp/PlatformApi";

/// What the machine has printed: with -Xcheck:jni, every misuse of the interface.
std::string machineOutput;

// Stands in for vfprintf, so it returns the full length even when a text over 1023 characters is
// stored cut.
jint collectOutput(FILE*, const char* format, va_list arguments) {
  char text[1024];
  const int length = std::vsnprintf(text, sizeof text, format, arguments);
  machineOutput += text;
  return length;
}

// Asks the loader which file holds a native method that is already in this process. Java then
// loads that same library, and not a second copy with its own singletons.
std::filesystem::path gameLibraryPath() {
  Dl_info library{};
  dladdr(dlsym(RTLD_DEFAULT, "Java_org_quillonx_cpp_PlatformApi_onKeyPress"), &library);
  return std::filesystem::canonical(library.dli_fname);
}

/// A real virtual machine in this process, whose Java code loads the library.
class RealJvm : public test::AppFixture {
 protected:
  void SetUp() override {
    void* library = dlopen(JVM_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto create = reinterpret_cast<decltype(&JNI_CreateJavaVM)>(dlsym(library, "JNI_CreateJavaVM"));

    const auto option = [](const char* text, void* hook = nullptr) {
      return JavaVMOption{const_cast<char*>(text), hook};
    };
    const std::string classPath = "-Djava.class.path=" + (test::buildFolder() / "tests/java").string();
    // Only the vfprintf option carries a pointer, the function that receives the machine's output.
    JavaVMOption options[] = {option("vfprintf", reinterpret_cast<void*>(&collectOutput)),
                              option("-Xcheck:jni"),
                              option("-Xint"),
                              option("-Xmx32m"),
                              option("-XX:+UseSerialGC"),
                              option("-XX:-UsePerfData"),
                              option(classPath.c_str())};
    JavaVMInitArgs arguments{JNI_VERSION_1_6, static_cast<jint>(std::size(options)), options, JNI_FALSE};
    JNIEnv* env = nullptr;
    // Set before the attempt, so that a creation that fails halfway counts as well.
    machineHasRun = true;
    ASSERT_EQ(create(&machine_, reinterpret_cast<void**>(&env), &arguments), JNI_OK) << machineOutput;

    const jclass platform = env->FindClass(kPlatformClass);
    ASSERT_NE(platform, nullptr);
    const jmethodID start = env->GetStaticMethodID(platform, "start", "(Ljava/lang/String;)V");
    env->CallStaticVoidMethod(platform, start, env->NewStringUTF(gameLibraryPath().c_str()));
    // A Java exception in start stays pending and does not stop the C++ code, so it has to be
    // asked for.
    ASSERT_FALSE(env->ExceptionCheck());
  }

  void TearDown() override {
    // The game must forget the machine before it is destroyed, because the fixture's destructor
    // still shuts the application down after TearDown().
    engine::jni::setJavaVM(nullptr);
    if (machine_) machine_->DestroyJavaVM();
    setObbFilePath("");
    setObbExtractPath("");
  }

  void checkCallsIntoJava() {
    EXPECT_EQ(PlatformApi::getNetworkStatus(), 2);
    EXPECT_EQ(KestroPlatformApi::getSDKVersion(), "3.1");
    EXPECT_TRUE(KestroPlatformApi::isLogin());
    EXPECT_EQ(PlatformApi::getVersionCode(), "") << "answers null";
    EXPECT_EQ(PlatformApi::getVersionName(), "") << "does not exist";
    EXPECT_EQ(PlatformApi::getMemeryInfo(), 0) << "throws";
    // Enough for leaked local references to be noticed.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(PlatformApi::getAppId(), "app 🎲");

    PlatformApi::vibrate(-1);
    PlatformApi::openUrl("https://example.com/?a=b");
    PlatformApi::keepScreenOn();
    // The die lies outside the 16-bit range: JNI's modified UTF-8 writes it as two surrogates in
    // six bytes, while standard UTF-8 uses four, so it shows whether strings are converted.
    PlatformApi::alert("你好 🎲");
    KestroPlatformApi::setDefaultMenuBarPosition(1);
    KestroPlatformApi::setMenuBarPosition(2);
    KestroDelegate::getInstance()->switchMenuBar(true);
    KestroPlatformApi::setExtData("{}");
    // The calls above return nothing to check, so Java's record stands for them; it must list them
    // in the same order.
    EXPECT_EQ(JavaClass(kPlatformClass).getString("getCalls"),
              "vibrate -1;open https://example.com/?a=b;awake;alert 你好 🎲;default bar 1;bar 2;bar true;data {};");
  }

  void checkCallsFromJava() {
    // These values were set while SetUp() ran Java's start method.
    EXPECT_EQ(getObbFilePath() + " " + getObbExtractPath(), "/obb/main.obb /obb/解压/");
    EXPECT_TRUE(stage_.log().contains("handlerKeyRelease 18"));

    JavaClass("com/quorvamirel/velmorakvt/util/JNIProxy").call("report");
    EXPECT_EQ(account().getLoginVO()->getUserId(), "勇者");
    EXPECT_THAT(account().getLoginVO()->getToken(), HasSubstr("\"second-secret\""));
    EXPECT_TRUE(stage_.log().contains("request_id_value is not int"));

    BundleMgr::getInstance()->getAppConf().loginMode = LoginMode::Kestro;
    KestroPlatformApi::checkLogin();
    EXPECT_EQ(KestroDelegate::getInstance()->getUserName(), "sdk-user");
    EXPECT_EQ(views().getRuningSceneType(), SceneType::Login);
    KestroPlatformApi::authorizeToken("kestro");
    EXPECT_EQ(KestroDelegate::getInstance()->getToken(), "kestro-secret");
    KestroPlatformApi::logout();
    EXPECT_EQ(views().getRuningSceneType(), SceneType::Sdk);
  }

  JavaVM* machine_ = nullptr;
};

// One test, because a process can start only one machine.
TEST_F(RealJvm, CallsGoBothWaysAndNoTokenIsLogged) {
  checkCallsIntoJava();
  checkCallsFromJava();
  // The tokens expected above contain this word, so one search covers them.
  EXPECT_FALSE(stage_.log().contains("secret"));
  EXPECT_THAT(machineOutput, testing::Not(HasSubstr("WARNING")));
}

}  // namespace
