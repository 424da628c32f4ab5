// Stands in for the Avahi client library under ippeveprinter, the network
// printer of the printing tests: Debian's ippeveprinter will not start
// without a DNS-SD service to announce itself through, and the tests need
// no announcement (CUPS is given the printer's address). Loaded with
// LD_PRELOAD into ippeveprinter alone; every function it calls succeeds and
// does nothing, so that neither D-Bus nor an Avahi daemon is needed.
// Built without the sanitizers: ippeveprinter is not built with them.
#include <cstdint>

namespace {
int placeholder; // what a handle points at: never read
}

extern "C" {

// The event loop the client would run on.
void* avahi_threaded_poll_new()
{
    return &placeholder;
}
const void* avahi_threaded_poll_get(void*)
{
    return &placeholder;
}
int avahi_threaded_poll_start(void*)
{
    return 0;
}
void avahi_threaded_poll_lock(void*) { }
void avahi_threaded_poll_unlock(void*) { }

// The client: it never calls back, so the printer never hears of a
// failure or a name collision.
void* avahi_client_new(const void*, int, void*, void*, int* error)
{
    if (error)
        *error = 0;
    return &placeholder;
}
int avahi_client_errno(void*)
{
    return 0;
}
// No name: the printer takes the host name it is given (-n).
const char* avahi_client_get_host_name_fqdn(void*)
{
    return nullptr;
}

// The announcement: accepted and never sent.
void* avahi_entry_group_new(void*, void*, void*)
{
    return &placeholder;
}
int avahi_entry_group_add_service_strlst(void*, int, int, int, const char*, const char*, const char*, const char*,
    std::uint16_t, void*)
{
    return 0;
}
int avahi_entry_group_add_service_subtype(void*, int, int, int, const char*, const char*, const char*, const char*)
{
    return 0;
}
int avahi_entry_group_commit(void*)
{
    return 0;
}
int avahi_entry_group_free(void*)
{
    return 0;
}
void* avahi_string_list_add_printf(void* list, const char*, ...)
{
    return list ? list : &placeholder;
}
void avahi_string_list_free(void*) { }
}
