// Test module DOSTMODB: declares neither an export table nor a description, so every
// query for a procedure or a description is refused.
extern "C" __attribute__((visibility("default"))) int DosTmodHidden() {
    return 7;
}
