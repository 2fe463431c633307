// byte-sim: starts a simulated device, launches the byte app, inserts the Vextor tweak and plays
// a scenario as a user would.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "Demo.h"
#include "Loader.h"
#include "Options.h"
#include "Runner.h"
#include "Scenario.h"
#include "Transcript.h"
#include "host/App.h"

namespace {

std::vector<bytesim::Step> readScenario(const bytesim::Options& options) {
  if (options.command == bytesim::Options::Command::demo) {
    std::istringstream demo(bytesim::kDemoScenario);
    return bytesim::parseScenario(demo);
  }
  if (options.scriptPath == "-") return bytesim::parseScenario(std::cin);
  std::error_code error;
  if (std::filesystem::is_directory(options.scriptPath, error))
    throw std::invalid_argument("the scenario " + options.scriptPath + " is a folder, not a file");
  std::ifstream file(options.scriptPath);
  if (!file) throw std::invalid_argument("cannot read the scenario " + options.scriptPath);
  return bytesim::parseScenario(file);
}

}  // namespace

int main(int argc, char** argv) {
  bytesim::watchStopSignals();
  bytesim::Options options;
  std::vector<bytesim::Step> steps;
  try {
    options = bytesim::parseOptions(argc, argv);
    if (options.command == bytesim::Options::Command::help) {
      std::cout << bytesim::usage();
      return 0;
    }
    steps = readScenario(options);
  } catch (const std::exception& error) {
    std::cerr << "byte-sim: " << error.what() << "\n";
    return 2;
  }

  try {
    const std::string folder = bytesim::openDevice(options);
    std::cout << "device: " << (options.deviceFolder ? folder : "a fresh temporary device") << "\n";
    host::App::shared().install();
    if (options.loadTweak) {
      bytesim::loadTweak(options);
      std::cout << "tweak: loaded "
                << (options.tweakPath ? *options.tweakPath : bytesim::defaultTweakPath()) << "\n";
    } else {
      std::cout << "tweak: not loaded (--no-tweak)\n";
    }
    bytesim::Transcript transcript(std::cout);
    transcript.attach();
    bytesim::Runner runner(options, transcript);
    const int status = runner.run(steps);
    host::App::shared().terminate();
    bytesim::removeTemporaryDevice();
    return status;
  } catch (const std::exception& error) {
    std::cerr << "byte-sim: " << error.what() << "\n";
    bytesim::removeTemporaryDevice();
    return 2;
  }
}
