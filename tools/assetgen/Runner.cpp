#include "Runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <thread>

#include "audio/OggVorbis.h"
#include "kit/Canvas.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {

struct Job {
  std::string path;
  double cost;
  bool picture;
  // Writes the file; returns "" or an error. Sets written when the file is
  // complete even though there is an error (a picture failing its probe).
  std::function<std::string(const std::string& file, bool& written)> write;
};

std::string prepareFolder(const fs::path& file) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return "cannot create the folder " + file.parent_path().string() + ": " + ec.message();
  return "";
}

std::string runJob(const Job& job, const fs::path& outDir) {
  fs::path target = outDir / job.path;
  if (std::string e = prepareFolder(target); !e.empty()) return e;
  fs::path temp = target;
  temp += ".part";
  std::string error;
  bool written = false;
  try {
    error = job.write(temp.string(), written);
  } catch (const std::exception& e) {
    error = e.what();
    written = false;
  }
  std::error_code ec;
  if (error.empty() || written) {
    fs::rename(temp, target, ec);
    if (ec) error = "cannot move " + temp.string() + " into place: " + ec.message();
  }
  if (!error.empty() && !written) fs::remove(temp, ec);
  return error;
}

}  // namespace

uint32_t streamSerial(const std::string& path) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char ch : path) {
    h ^= ch;
    h *= 16777619u;
  }
  return h;
}

RunReport generate(const AssetTable& table, const RunOptions& options) {
  auto start = std::chrono::steady_clock::now();
  RunReport report;
  // One clear message rather than one per file when the folder is unusable.
  std::error_code ec;
  fs::create_directories(options.outDir, ec);
  if (ec || !fs::is_directory(options.outDir)) {
    report.errors.push_back("cannot create the output folder " + options.outDir +
                            (ec ? ": " + ec.message() : ": a file is in the way"));
    return report;
  }
  std::vector<Job> jobs;
  auto wanted = [&options](const std::string& path) {
    return options.only.empty() || path.find(options.only) != std::string::npos;
  };
  for (const PictureDef& p : table.pictures()) {
    if (!wanted(p.path)) continue;
    // Drawing time grows with the area; a big picture starts early.
    double cost = 0.2 + p.width * static_cast<double>(p.height) / 200000.0;
    jobs.push_back({p.path, cost, true, [&p](const std::string& file, bool& written) {
                      Canvas canvas(p.width, p.height);
                      p.draw(canvas);
                      if (std::string e = canvas.writePng(file); !e.empty()) return e;
                      written = true;
                      // A picture that fails its probe is still written, so that it can be
                      // looked at; the run fails and the build draws it again next time.
                      if (p.probe) {
                        PixelView view{cairo_image_surface_get_data(canvas.surface()), p.width, p.height,
                                       cairo_image_surface_get_stride(canvas.surface())};
                        if (std::string wrong = p.probe(view); !wrong.empty()) return "looks wrong: " + wrong;
                      }
                      return std::string();
                    }});
  }
  for (const SoundDef& s : table.sounds()) {
    if (!wanted(s.path)) continue;
    jobs.push_back({s.path, s.cost, false, [&s](const std::string& file, bool&) {
                      Audio audio = s.make();
                      if (audio.channels != s.channels) {
                        return "made " + std::to_string(audio.channels) + " channels, expected " +
                               std::to_string(s.channels);
                      }
                      return writeOggVorbis(file, audio, s.quality, streamSerial(s.path));
                    }});
  }
  // Longest first, so the slow ones do not start last and keep everyone waiting.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });

  int threads = options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, std::max(1, static_cast<int>(jobs.size())));
  report.threads = threads;
  std::atomic<size_t> next{0};
  std::vector<std::string> errors(jobs.size());
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) errors[i] = runJob(jobs[i], options.outDir);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();

  for (size_t i = 0; i < jobs.size(); ++i) {
    if (!errors[i].empty()) {
      report.errors.push_back(jobs[i].path + ": " + errors[i]);
    } else if (jobs[i].picture) {
      ++report.pictures;
    } else {
      ++report.sounds;
    }
  }
  std::sort(report.errors.begin(), report.errors.end());
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report;
}

}  // namespace assetgen
