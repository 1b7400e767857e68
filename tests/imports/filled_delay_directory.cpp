// Made to fail the import check another way: linked by lld, which fills the PE header's
// delay-import directory for delayed.dll (tests/imports/CMakeLists.txt). Never run.
extern "C" int DelayLoadedFunction();

int main() { return DelayLoadedFunction(); }
