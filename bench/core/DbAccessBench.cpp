#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/SqliteDbAccess.h"

namespace {

namespace fs = std::filesystem;

// A people-list sized table in a real file: rows of GBK names and numbers.
class TableFile {
 public:
  explicit TableFile(int rows) : path_(fs::temp_directory_path() / ("bench-db-" + std::to_string(::getpid()) + ".db")) {
    fs::remove(path_);
    db_.Open(path_.string(), "", "");
    db_.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, title TEXT, place TEXT, y INTEGER, m INTEGER)");
    db_.BeginTransaction();
    for (int i = 0; i < rows; ++i) {
      db_.Exec("INSERT INTO t(name, title, place, y, m) VALUES(?, ?, ?, ?, ?)",
               {"张三" + std::to_string(i), "朋友", "北京 海淀", 1950 + i % 60, 1 + i % 12});
    }
    db_.Commit();
  }
  ~TableFile() {
    db_.Close();
    fs::remove(path_);
  }
  SqliteDbAccess& Db() { return db_; }

 private:
  fs::path path_;
  SqliteDbAccess db_;
};

void BM_QueryRows(benchmark::State& state) {
  TableFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DbRows rows;
    file.Db().Query("SELECT id, name, title, place, y, m FROM t", {}, rows);
    benchmark::DoNotOptimize(rows.data());
    file.Db().FreeRows(rows);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QueryRows)->Arg(100)->Arg(1000);

void BM_BoundInsertInTransaction(benchmark::State& state) {
  TableFile file(0);
  for (auto _ : state) {
    file.Db().BeginTransaction();
    for (int i = 0; i < 100; ++i) {
      file.Db().Exec("INSERT INTO t(name, title, place, y, m) VALUES(?, ?, ?, ?, ?)", {"李四", "同事", "上海", 1980, i % 12});
    }
    file.Db().Commit();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_BoundInsertInTransaction);

}  // namespace
