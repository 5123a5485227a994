"""What Debian's `cpuid -f` (version 20230120) prints for each feature of
processor_id/include/cpuid_library/feature_list.h.

Each key was found by setting and clearing exactly that row's leaf,
sub-leaf, register and bit in dumps of each vendor and seeing which one line
of cpuid's decoding turned from false to true.

FLAG_TEXTS   (section, text) -> our name.  section is cpuid's header line
             without its leading blanks and trailing colon; text is the part
             before " = ".  The CPUID.(0xD,1):EAX flags sit under
             "XSAVE features (0xd/0)", all of leaf 7's sub-leaves under
             "extended feature flags (7)".
KEY_VENDORS  (section, text) -> the vendors whose dumps cpuid prints that
             line for: INTEL, AMD, HYGON, CENTAUR, ZHAOXIN, CYRIX, RDC,
             UNKNOWN.
NOT_DECODED  name -> vendors of the row for which cpuid prints no line.
UNMAPPED     name -> why cpuid does not decode the row.
DIFFERENT_MEANING  keys whose text describes another feature than our row
             at the same bit: not compared.

cpuid_f_map_test.py ties these tables to feature_list.h's rows and vendors.
"""

CPUID_VERSION = "20230120"

FLAG_TEXTS = {
    ('feature information (1/edx)', 'x87 FPU on chip'): 'fpu',  # 0x1.0 EDX[0]
    ('feature information (1/edx)', 'VME: virtual-8086 mode enhancement'): 'vme',  # 0x1.0 EDX[1]
    ('feature information (1/edx)', 'DE: debugging extensions'): 'de',  # 0x1.0 EDX[2]
    ('feature information (1/edx)', 'PSE: page size extensions'): 'pse',  # 0x1.0 EDX[3]
    ('feature information (1/edx)', 'TSC: time stamp counter'): 'tsc',  # 0x1.0 EDX[4]
    ('feature information (1/edx)', 'RDMSR and WRMSR support'): 'msr',  # 0x1.0 EDX[5]
    ('feature information (1/edx)', 'PAE: physical address extensions'): 'pae',  # 0x1.0 EDX[6]
    ('feature information (1/edx)', 'MCE: machine check exception'): 'mce',  # 0x1.0 EDX[7]
    ('feature information (1/edx)', 'CMPXCHG8B inst.'): 'cx8',  # 0x1.0 EDX[8]
    ('feature information (1/edx)', 'APIC on chip'): 'apic',  # 0x1.0 EDX[9]
    ('feature information (1/edx)', 'SYSENTER and SYSEXIT'): 'sep',  # 0x1.0 EDX[11]
    ('feature information (1/edx)', 'MTRR: memory type range registers'): 'mtrr',  # 0x1.0 EDX[12]
    ('feature information (1/edx)', 'PTE global bit'): 'pge',  # 0x1.0 EDX[13]
    ('feature information (1/edx)', 'MCA: machine check architecture'): 'mca',  # 0x1.0 EDX[14]
    ('feature information (1/edx)', 'CMOV: conditional move/compare instr'): 'cmov',  # 0x1.0 EDX[15]
    ('feature information (1/edx)', 'PAT: page attribute table'): 'pat',  # 0x1.0 EDX[16]
    ('feature information (1/edx)', 'PSE-36: page size extension'): 'pse36',  # 0x1.0 EDX[17]
    ('feature information (1/edx)', 'PSN: processor serial number'): 'pn',  # 0x1.0 EDX[18]
    ('feature information (1/edx)', 'CLFLUSH instruction'): 'clflush',  # 0x1.0 EDX[19]
    ('feature information (1/edx)', 'DS: debug store'): 'dts',  # 0x1.0 EDX[21]
    ('feature information (1/edx)', 'ACPI: thermal monitor and clock ctrl'): 'acpi',  # 0x1.0 EDX[22]
    ('feature information (1/edx)', 'MMX Technology'): 'mmx',  # 0x1.0 EDX[23]
    ('feature information (1/edx)', 'FXSAVE/FXRSTOR'): 'fxsr',  # 0x1.0 EDX[24]
    ('feature information (1/edx)', 'SSE extensions'): 'sse',  # 0x1.0 EDX[25]
    ('feature information (1/edx)', 'SSE2 extensions'): 'sse2',  # 0x1.0 EDX[26]
    ('feature information (1/edx)', 'SS: self snoop'): 'ss',  # 0x1.0 EDX[27]
    ('feature information (1/edx)', 'hyper-threading / multi-core supported'): 'ht',  # 0x1.0 EDX[28]
    ('feature information (1/edx)', 'TM: therm. monitor'): 'tm',  # 0x1.0 EDX[29]
    ('feature information (1/edx)', 'IA64'): 'ia64',  # 0x1.0 EDX[30]
    ('feature information (1/edx)', 'PBE: pending break event'): 'pbe',  # 0x1.0 EDX[31]
    ('feature information (1/ecx)', 'PNI/SSE3: Prescott New Instructions'): 'pni',  # 0x1.0 ECX[0]
    ('feature information (1/ecx)', 'PCLMULDQ instruction'): 'pclmulqdq',  # 0x1.0 ECX[1]
    ('feature information (1/ecx)', 'DTES64: 64-bit debug store'): 'dtes64',  # 0x1.0 ECX[2]
    ('feature information (1/ecx)', 'MONITOR/MWAIT'): 'monitor',  # 0x1.0 ECX[3]
    ('feature information (1/ecx)', 'CPL-qualified debug store'): 'ds_cpl',  # 0x1.0 ECX[4]
    ('feature information (1/ecx)', 'VMX: virtual machine extensions'): 'vmx',  # 0x1.0 ECX[5]
    ('feature information (1/ecx)', 'SMX: safer mode extensions'): 'smx',  # 0x1.0 ECX[6]
    ('feature information (1/ecx)', 'Enhanced Intel SpeedStep Technology'): 'est',  # 0x1.0 ECX[7]
    ('feature information (1/ecx)', 'TM2: thermal monitor 2'): 'tm2',  # 0x1.0 ECX[8]
    ('feature information (1/ecx)', 'SSSE3 extensions'): 'ssse3',  # 0x1.0 ECX[9]
    ('feature information (1/ecx)', 'context ID: adaptive or shared L1 data'): 'cid',  # 0x1.0 ECX[10]
    ('feature information (1/ecx)', 'SDBG: IA32_DEBUG_INTERFACE'): 'sdbg',  # 0x1.0 ECX[11]
    ('feature information (1/ecx)', 'FMA instruction'): 'fma',  # 0x1.0 ECX[12]
    ('feature information (1/ecx)', 'CMPXCHG16B instruction'): 'cx16',  # 0x1.0 ECX[13]
    ('feature information (1/ecx)', 'xTPR disable'): 'xtpr',  # 0x1.0 ECX[14]
    ('feature information (1/ecx)', 'PDCM: perfmon and debug'): 'pdcm',  # 0x1.0 ECX[15]
    ('feature information (1/ecx)', 'PCID: process context identifiers'): 'pcid',  # 0x1.0 ECX[17]
    ('feature information (1/ecx)', 'DCA: direct cache access'): 'dca',  # 0x1.0 ECX[18]
    ('feature information (1/ecx)', 'SSE4.1 extensions'): 'sse4_1',  # 0x1.0 ECX[19]
    ('feature information (1/ecx)', 'SSE4.2 extensions'): 'sse4_2',  # 0x1.0 ECX[20]
    ('feature information (1/ecx)', 'x2APIC: extended xAPIC support'): 'x2apic',  # 0x1.0 ECX[21]
    ('feature information (1/ecx)', 'MOVBE instruction'): 'movbe',  # 0x1.0 ECX[22]
    ('feature information (1/ecx)', 'POPCNT instruction'): 'popcnt',  # 0x1.0 ECX[23]
    ('feature information (1/ecx)', 'time stamp counter deadline'): 'tsc_deadline_timer',  # 0x1.0 ECX[24]
    ('feature information (1/ecx)', 'AES instruction'): 'aes',  # 0x1.0 ECX[25]
    ('feature information (1/ecx)', 'XSAVE/XSTOR states'): 'xsave',  # 0x1.0 ECX[26]
    ('feature information (1/ecx)', 'OS-enabled XSAVE/XSTOR'): 'osxsave',  # 0x1.0 ECX[27]
    ('feature information (1/ecx)', 'AVX: advanced vector extensions'): 'avx',  # 0x1.0 ECX[28]
    ('feature information (1/ecx)', 'F16C half-precision convert instruction'): 'f16c',  # 0x1.0 ECX[29]
    ('feature information (1/ecx)', 'RDRAND instruction'): 'rdrand',  # 0x1.0 ECX[30]
    ('feature information (1/ecx)', 'hypervisor guest status'): 'hypervisor',  # 0x1.0 ECX[31]
    ('Thermal and Power Management Features (6)', 'digital thermometer'): 'dtherm',  # 0x6.0 EAX[0]
    ('Thermal and Power Management Features (6)', 'Intel Turbo Boost Technology'): 'ida',  # 0x6.0 EAX[1]
    ('Thermal and Power Management Features (6)', 'ARAT always running APIC timer'): 'arat',  # 0x6.0 EAX[2]
    ('Thermal and Power Management Features (6)', 'PLN power limit notification'): 'pln',  # 0x6.0 EAX[4]
    ('Thermal and Power Management Features (6)', 'ECMD extended clock modulation duty'): 'ecmd',  # 0x6.0 EAX[5]
    ('Thermal and Power Management Features (6)', 'PTM package thermal management'): 'pts',  # 0x6.0 EAX[6]
    ('Thermal and Power Management Features (6)', 'HWP base registers'): 'hwp',  # 0x6.0 EAX[7]
    ('Thermal and Power Management Features (6)', 'HWP notification'): 'hwp_notify',  # 0x6.0 EAX[8]
    ('Thermal and Power Management Features (6)', 'HWP activity window'): 'hwp_act_window',  # 0x6.0 EAX[9]
    ('Thermal and Power Management Features (6)', 'HWP energy performance preference'): 'hwp_epp',  # 0x6.0 EAX[10]
    ('Thermal and Power Management Features (6)', 'HWP package level request'): 'hwp_pkg_req',  # 0x6.0 EAX[11]
    ('Thermal and Power Management Features (6)', 'HDC base registers'): 'hdc',  # 0x6.0 EAX[13]
    ('Thermal and Power Management Features (6)', 'Intel Turbo Boost Max Technology 3.0'): 'turbo_max_3',  # 0x6.0 EAX[14]
    ('Thermal and Power Management Features (6)', 'HWP capabilities'): 'hwp_highest_perf_change',  # 0x6.0 EAX[15]
    ('Thermal and Power Management Features (6)', 'HWP PECI override'): 'hwp_peci_override',  # 0x6.0 EAX[16]
    ('Thermal and Power Management Features (6)', 'flexible HWP'): 'hwp_flexible',  # 0x6.0 EAX[17]
    ('Thermal and Power Management Features (6)', 'IA32_HWP_REQUEST MSR fast access mode'): 'hwp_fast_request',  # 0x6.0 EAX[18]
    ('Thermal and Power Management Features (6)', 'HW_FEEDBACK MSRs supported'): 'hfi',  # 0x6.0 EAX[19]
    ('Thermal and Power Management Features (6)', 'ignoring idle logical processor HWP req'): 'hwp_ignore_idle',  # 0x6.0 EAX[20]
    ('Thermal and Power Management Features (6)', 'Thread Director'): 'thread_director',  # 0x6.0 EAX[23]
    ('Thermal and Power Management Features (6)', 'IA32_HW_FEEDBACK_THREAD_CONFIG bit 25'): 'therm_interrupt_hfi',  # 0x6.0 EAX[24]
    ('extended feature flags (7)', 'FSGSBASE instructions'): 'fsgsbase',  # 0x7.0 EBX[0]
    ('extended feature flags (7)', 'IA32_TSC_ADJUST MSR supported'): 'tsc_adjust',  # 0x7.0 EBX[1]
    ('extended feature flags (7)', 'SGX: Software Guard Extensions supported'): 'sgx',  # 0x7.0 EBX[2]
    ('extended feature flags (7)', 'BMI1 instructions'): 'bmi1',  # 0x7.0 EBX[3]
    ('extended feature flags (7)', 'HLE hardware lock elision'): 'hle',  # 0x7.0 EBX[4]
    ('extended feature flags (7)', 'AVX2: advanced vector extensions 2'): 'avx2',  # 0x7.0 EBX[5]
    ('extended feature flags (7)', 'FDP_EXCPTN_ONLY'): 'fdp_excptn_only',  # 0x7.0 EBX[6]
    ('extended feature flags (7)', 'SMEP supervisor mode exec protection'): 'smep',  # 0x7.0 EBX[7]
    ('extended feature flags (7)', 'BMI2 instructions'): 'bmi2',  # 0x7.0 EBX[8]
    ('extended feature flags (7)', 'enhanced REP MOVSB/STOSB'): 'erms',  # 0x7.0 EBX[9]
    ('extended feature flags (7)', 'INVPCID instruction'): 'invpcid',  # 0x7.0 EBX[10]
    ('extended feature flags (7)', 'RTM: restricted transactional memory'): 'rtm',  # 0x7.0 EBX[11]
    ('extended feature flags (7)', 'RDT-CMT/PQoS cache monitoring'): 'cqm',  # 0x7.0 EBX[12]
    ('extended feature flags (7)', 'deprecated FPU CS/DS'): 'zero_fcs_fds',  # 0x7.0 EBX[13]
    ('extended feature flags (7)', 'MPX: intel memory protection extensions'): 'mpx',  # 0x7.0 EBX[14]
    ('extended feature flags (7)', 'RDT-CAT/PQE cache allocation'): 'rdt_a',  # 0x7.0 EBX[15]
    ('extended feature flags (7)', 'AVX512F: AVX-512 foundation instructions'): 'avx512f',  # 0x7.0 EBX[16]
    ('extended feature flags (7)', 'AVX512DQ: double & quadword instructions'): 'avx512dq',  # 0x7.0 EBX[17]
    ('extended feature flags (7)', 'RDSEED instruction'): 'rdseed',  # 0x7.0 EBX[18]
    ('extended feature flags (7)', 'ADX instructions'): 'adx',  # 0x7.0 EBX[19]
    ('extended feature flags (7)', 'SMAP: supervisor mode access prevention'): 'smap',  # 0x7.0 EBX[20]
    ('extended feature flags (7)', 'AVX512IFMA: integer fused multiply add'): 'avx512ifma',  # 0x7.0 EBX[21]
    ('extended feature flags (7)', 'CLFLUSHOPT instruction'): 'clflushopt',  # 0x7.0 EBX[23]
    ('extended feature flags (7)', 'CLWB instruction'): 'clwb',  # 0x7.0 EBX[24]
    ('extended feature flags (7)', 'Intel processor trace'): 'intel_pt',  # 0x7.0 EBX[25]
    ('extended feature flags (7)', 'AVX512PF: prefetch instructions'): 'avx512pf',  # 0x7.0 EBX[26]
    ('extended feature flags (7)', 'AVX512ER: exponent & reciprocal instrs'): 'avx512er',  # 0x7.0 EBX[27]
    ('extended feature flags (7)', 'AVX512CD: conflict detection instrs'): 'avx512cd',  # 0x7.0 EBX[28]
    ('extended feature flags (7)', 'SHA instructions'): 'sha_ni',  # 0x7.0 EBX[29]
    ('extended feature flags (7)', 'AVX512BW: byte & word instructions'): 'avx512bw',  # 0x7.0 EBX[30]
    ('extended feature flags (7)', 'AVX512VL: vector length'): 'avx512vl',  # 0x7.0 EBX[31]
    ('extended feature flags (7)', 'PREFETCHWT1'): 'prefetchwt1',  # 0x7.0 ECX[0]
    ('extended feature flags (7)', 'AVX512VBMI: vector byte manipulation'): 'avx512vbmi',  # 0x7.0 ECX[1]
    ('extended feature flags (7)', 'UMIP: user-mode instruction prevention'): 'umip',  # 0x7.0 ECX[2]
    ('extended feature flags (7)', 'PKU protection keys for user-mode'): 'pku',  # 0x7.0 ECX[3]
    ('extended feature flags (7)', 'OSPKE CR4.PKE and RDPKRU/WRPKRU'): 'ospke',  # 0x7.0 ECX[4]
    ('extended feature flags (7)', 'WAITPKG instructions'): 'waitpkg',  # 0x7.0 ECX[5]
    ('extended feature flags (7)', 'AVX512_VBMI2: byte VPCOMPRESS, VPEXPAND'): 'avx512_vbmi2',  # 0x7.0 ECX[6]
    ('extended feature flags (7)', 'CET_SS: CET shadow stack'): 'shstk',  # 0x7.0 ECX[7]
    ('extended feature flags (7)', 'GFNI: Galois Field New Instructions'): 'gfni',  # 0x7.0 ECX[8]
    ('extended feature flags (7)', 'VAES instructions'): 'vaes',  # 0x7.0 ECX[9]
    ('extended feature flags (7)', 'VPCLMULQDQ instruction'): 'vpclmulqdq',  # 0x7.0 ECX[10]
    ('extended feature flags (7)', 'AVX512_VNNI: neural network instructions'): 'avx512_vnni',  # 0x7.0 ECX[11]
    ('extended feature flags (7)', 'AVX512_BITALG: bit count/shiffle'): 'avx512_bitalg',  # 0x7.0 ECX[12]
    ('extended feature flags (7)', 'TME: Total Memory Encryption'): 'tme',  # 0x7.0 ECX[13]
    ('extended feature flags (7)', 'AVX512: VPOPCNTDQ instruction'): 'avx512_vpopcntdq',  # 0x7.0 ECX[14]
    ('extended feature flags (7)', 'LA57: 57-bit addrs & 5-level paging'): 'la57',  # 0x7.0 ECX[16]
    ('extended feature flags (7)', 'RDPID: read processor ID supported'): 'rdpid',  # 0x7.0 ECX[22]
    ('extended feature flags (7)', 'KL: key locker'): 'kl',  # 0x7.0 ECX[23]
    ('extended feature flags (7)', 'bus lock detection'): 'bus_lock_detect',  # 0x7.0 ECX[24]
    ('extended feature flags (7)', 'CLDEMOTE supports cache line demote'): 'cldemote',  # 0x7.0 ECX[25]
    ('extended feature flags (7)', 'MOVDIRI instruction'): 'movdiri',  # 0x7.0 ECX[27]
    ('extended feature flags (7)', 'MOVDIR64B instruction'): 'movdir64b',  # 0x7.0 ECX[28]
    ('extended feature flags (7)', 'ENQCMD instruction'): 'enqcmd',  # 0x7.0 ECX[29]
    ('extended feature flags (7)', 'SGX_LC: SGX launch config supported'): 'sgx_lc',  # 0x7.0 ECX[30]
    ('extended feature flags (7)', 'PKS: supervisor protection keys'): 'pks',  # 0x7.0 ECX[31]
    ('extended feature flags (7)', 'SGX-KEYS: SGX attestation services'): 'sgx_keys',  # 0x7.0 EDX[1]
    ('extended feature flags (7)', 'AVX512_4VNNIW: neural network instrs'): 'avx512_4vnniw',  # 0x7.0 EDX[2]
    ('extended feature flags (7)', 'AVX512_4FMAPS: multiply acc single prec'): 'avx512_4fmaps',  # 0x7.0 EDX[3]
    ('extended feature flags (7)', 'fast short REP MOV'): 'fsrm',  # 0x7.0 EDX[4]
    ('extended feature flags (7)', 'UINTR: user interrupts'): 'uintr',  # 0x7.0 EDX[5]
    ('extended feature flags (7)', 'AVX512_VP2INTERSECT: intersect mask regs'): 'avx512_vp2intersect',  # 0x7.0 EDX[8]
    ('extended feature flags (7)', 'IA32_MCU_OPT_CTRL SRBDS mitigation MSR'): 'srbds_ctrl',  # 0x7.0 EDX[9]
    ('extended feature flags (7)', 'VERW MD_CLEAR microcode support'): 'md_clear',  # 0x7.0 EDX[10]
    ('extended feature flags (7)', 'RTM transaction always aborts'): 'rtm_always_abort',  # 0x7.0 EDX[11]
    ('extended feature flags (7)', 'IA32_TSX_FORCE_ABORT MSR'): 'tsx_force_abort',  # 0x7.0 EDX[13]
    ('extended feature flags (7)', 'SERIALIZE instruction'): 'serialize',  # 0x7.0 EDX[14]
    ('extended feature flags (7)', 'hybrid part'): 'hybrid_cpu',  # 0x7.0 EDX[15]
    ('extended feature flags (7)', 'TSXLDTRK: TSX suspend load addr tracking'): 'tsxldtrk',  # 0x7.0 EDX[16]
    ('extended feature flags (7)', 'PCONFIG instruction'): 'pconfig',  # 0x7.0 EDX[18]
    ('extended feature flags (7)', 'LBR: architectural last branch records'): 'arch_lbr',  # 0x7.0 EDX[19]
    ('extended feature flags (7)', 'CET_IBT: CET indirect branch tracking'): 'ibt',  # 0x7.0 EDX[20]
    ('extended feature flags (7)', 'AMX-BF16: tile bfloat16 support'): 'amx_bf16',  # 0x7.0 EDX[22]
    ('extended feature flags (7)', 'AVX512_FP16: fp16 support'): 'avx512_fp16',  # 0x7.0 EDX[23]
    ('extended feature flags (7)', 'AMX-TILE: tile architecture support'): 'amx_tile',  # 0x7.0 EDX[24]
    ('extended feature flags (7)', 'AMX-INT8: tile 8-bit integer support'): 'amx_int8',  # 0x7.0 EDX[25]
    ('extended feature flags (7)', 'IBRS/IBPB: indirect branch restrictions'): 'spec_ctrl',  # 0x7.0 EDX[26]
    ('extended feature flags (7)', 'STIBP: 1 thr indirect branch predictor'): 'intel_stibp',  # 0x7.0 EDX[27]
    ('extended feature flags (7)', 'L1D_FLUSH: IA32_FLUSH_CMD MSR'): 'flush_l1d',  # 0x7.0 EDX[28]
    ('extended feature flags (7)', 'IA32_ARCH_CAPABILITIES MSR'): 'arch_capabilities',  # 0x7.0 EDX[29]
    ('extended feature flags (7)', 'IA32_CORE_CAPABILITIES MSR'): 'core_capabilities',  # 0x7.0 EDX[30]
    ('extended feature flags (7)', 'SSBD: speculative store bypass disable'): 'spec_ctrl_ssbd',  # 0x7.0 EDX[31]
    ('extended feature flags (7)', 'RAO-INT atomic instructions'): 'rao_int',  # 0x7.1 EAX[3]
    ('extended feature flags (7)', 'AVX-VNNI: AVX VNNI neural network instrs'): 'avx_vnni',  # 0x7.1 EAX[4]
    ('extended feature flags (7)', 'AVX512_BF16: bfloat16 instructions'): 'avx512_bf16',  # 0x7.1 EAX[5]
    ('extended feature flags (7)', 'LASS: linear address space separation'): 'lass',  # 0x7.1 EAX[6]
    ('extended feature flags (7)', 'CMPccXADD instructions'): 'cmpccxadd',  # 0x7.1 EAX[7]
    ('extended feature flags (7)', 'ArchPerfmonExt is valid'): 'arch_perfmon_ext',  # 0x7.1 EAX[8]
    ('extended feature flags (7)', 'fast zero-length MOVSB'): 'fzrm',  # 0x7.1 EAX[10]
    ('extended feature flags (7)', 'fast short STOSB'): 'fsrs',  # 0x7.1 EAX[11]
    ('extended feature flags (7)', 'fast short CMPSB, SCASB'): 'fsrc',  # 0x7.1 EAX[12]
    ('extended feature flags (7)', 'WRMSRNS instruction'): 'wrmsrns',  # 0x7.1 EAX[19]
    ('extended feature flags (7)', 'AMX-FP16: FP16 tile operations'): 'amx_fp16',  # 0x7.1 EAX[21]
    ('extended feature flags (7)', 'HRESET: history reset support'): 'hreset',  # 0x7.1 EAX[22]
    ('extended feature flags (7)', 'AVX-IFMA: integer fused multiply add'): 'avx_ifma',  # 0x7.1 EAX[23]
    ('extended feature flags (7)', 'LAM: linear address masking'): 'lam',  # 0x7.1 EAX[26]
    ('extended feature flags (7)', 'RDMSRLIST, WRMSRLIST instructions'): 'msrlist',  # 0x7.1 EAX[27]
    ('extended feature flags (7)', 'AVX-VNNI-INT8 instructions'): 'avx_vnni_int8',  # 0x7.1 EDX[4]
    ('extended feature flags (7)', 'AVX-NE-CONVERT instructions'): 'avx_ne_convert',  # 0x7.1 EDX[5]
    ('extended feature flags (7)', 'PREFETCHIT0, PREFETCHIT1 instructions'): 'prefetchi',  # 0x7.1 EDX[14]
    ('extended feature flags (7)', 'CET_SSS: shadow stacks w/o page faults'): 'cet_sss',  # 0x7.1 EDX[18]
    ('extended feature flags (7)', 'PSFD: fast store forwarding pred disable'): 'psfd',  # 0x7.2 EDX[0]
    ('extended feature flags (7)', 'IPRED_CTRL: IBP disable'): 'ipred_ctrl',  # 0x7.2 EDX[1]
    ('extended feature flags (7)', 'RRSBA_CTRL: IBP bottomless RSB disable'): 'rrsba_ctrl',  # 0x7.2 EDX[2]
    ('extended feature flags (7)', 'DDPD_U: data dep prefetcher disable'): 'ddpd_u',  # 0x7.2 EDX[3]
    ('extended feature flags (7)', 'BHI_CTRL: IBP BHB-focused disable'): 'bhi_ctrl',  # 0x7.2 EDX[4]
    ('extended feature flags (7)', 'MCDT_NO: MCDT mitigation not needed'): 'mcdt_no',  # 0x7.2 EDX[5]
    ('XSAVE features (0xd/0)', 'XSAVEOPT instruction'): 'xsaveopt',  # 0xd.1 EAX[0]
    ('XSAVE features (0xd/0)', 'XSAVEC instruction'): 'xsavec',  # 0xd.1 EAX[1]
    ('XSAVE features (0xd/0)', 'XGETBV instruction'): 'xgetbv1',  # 0xd.1 EAX[2]
    ('XSAVE features (0xd/0)', 'XSAVES/XRSTORS instructions'): 'xsaves',  # 0xd.1 EAX[3]
    ('XSAVE features (0xd/0)', 'XFD: extended feature disable supported'): 'xfd',  # 0xd.1 EAX[4]
    ('AMD feature flags (0x80000001/ecx)', 'LAHF/SAHF supported in 64-bit mode'): 'lahf_lm',  # 0x80000001.0 ECX[0]
    ('Hygon feature flags (0x80000001/ecx)', 'LAHF/SAHF supported in 64-bit mode'): 'lahf_lm',  # 0x80000001.0 ECX[0]
    ('Intel feature flags (0x80000001/ecx)', 'LAHF/SAHF supported in 64-bit mode'): 'lahf_lm',  # 0x80000001.0 ECX[0]
    ('AMD feature flags (0x80000001/ecx)', 'CMP Legacy'): 'cmp_legacy',  # 0x80000001.0 ECX[1]
    ('Hygon feature flags (0x80000001/ecx)', 'CMP Legacy'): 'cmp_legacy',  # 0x80000001.0 ECX[1]
    ('AMD feature flags (0x80000001/ecx)', 'SVM: secure virtual machine'): 'svm',  # 0x80000001.0 ECX[2]
    ('Hygon feature flags (0x80000001/ecx)', 'SVM: secure virtual machine'): 'svm',  # 0x80000001.0 ECX[2]
    ('AMD feature flags (0x80000001/ecx)', 'extended APIC space'): 'extapic',  # 0x80000001.0 ECX[3]
    ('Hygon feature flags (0x80000001/ecx)', 'extended APIC space'): 'extapic',  # 0x80000001.0 ECX[3]
    ('AMD feature flags (0x80000001/ecx)', 'AltMovCr8'): 'cr8_legacy',  # 0x80000001.0 ECX[4]
    ('Hygon feature flags (0x80000001/ecx)', 'AltMovCr8'): 'cr8_legacy',  # 0x80000001.0 ECX[4]
    ('AMD feature flags (0x80000001/ecx)', 'LZCNT advanced bit manipulation'): 'abm',  # 0x80000001.0 ECX[5]
    ('Hygon feature flags (0x80000001/ecx)', 'LZCNT advanced bit manipulation'): 'abm',  # 0x80000001.0 ECX[5]
    ('Intel feature flags (0x80000001/ecx)', 'LZCNT advanced bit manipulation'): 'abm',  # 0x80000001.0 ECX[5]
    ('AMD feature flags (0x80000001/ecx)', 'SSE4A support'): 'sse4a',  # 0x80000001.0 ECX[6]
    ('Hygon feature flags (0x80000001/ecx)', 'SSE4A support'): 'sse4a',  # 0x80000001.0 ECX[6]
    ('AMD feature flags (0x80000001/ecx)', 'misaligned SSE mode'): 'misalignsse',  # 0x80000001.0 ECX[7]
    ('Hygon feature flags (0x80000001/ecx)', 'misaligned SSE mode'): 'misalignsse',  # 0x80000001.0 ECX[7]
    ('AMD feature flags (0x80000001/ecx)', '3DNow! PREFETCH/PREFETCHW instructions'): '3dnowprefetch',  # 0x80000001.0 ECX[8]
    ('Hygon feature flags (0x80000001/ecx)', '3DNow! PREFETCH/PREFETCHW instructions'): '3dnowprefetch',  # 0x80000001.0 ECX[8]
    ('Intel feature flags (0x80000001/ecx)', '3DNow! PREFETCH/PREFETCHW instructions'): '3dnowprefetch',  # 0x80000001.0 ECX[8]
    ('AMD feature flags (0x80000001/ecx)', 'OS visible workaround'): 'osvw',  # 0x80000001.0 ECX[9]
    ('Hygon feature flags (0x80000001/ecx)', 'OS visible workaround'): 'osvw',  # 0x80000001.0 ECX[9]
    ('AMD feature flags (0x80000001/ecx)', 'instruction based sampling'): 'ibs',  # 0x80000001.0 ECX[10]
    ('Hygon feature flags (0x80000001/ecx)', 'instruction based sampling'): 'ibs',  # 0x80000001.0 ECX[10]
    ('AMD feature flags (0x80000001/ecx)', 'XOP support'): 'xop',  # 0x80000001.0 ECX[11]
    ('Hygon feature flags (0x80000001/ecx)', 'XOP support'): 'xop',  # 0x80000001.0 ECX[11]
    ('AMD feature flags (0x80000001/ecx)', 'SKINIT/STGI support'): 'skinit',  # 0x80000001.0 ECX[12]
    ('Hygon feature flags (0x80000001/ecx)', 'SKINIT/STGI support'): 'skinit',  # 0x80000001.0 ECX[12]
    ('AMD feature flags (0x80000001/ecx)', 'watchdog timer support'): 'wdt',  # 0x80000001.0 ECX[13]
    ('Hygon feature flags (0x80000001/ecx)', 'watchdog timer support'): 'wdt',  # 0x80000001.0 ECX[13]
    ('AMD feature flags (0x80000001/ecx)', 'lightweight profiling support'): 'lwp',  # 0x80000001.0 ECX[15]
    ('Hygon feature flags (0x80000001/ecx)', 'lightweight profiling support'): 'lwp',  # 0x80000001.0 ECX[15]
    ('AMD feature flags (0x80000001/ecx)', '4-operand FMA instruction'): 'fma4',  # 0x80000001.0 ECX[16]
    ('Hygon feature flags (0x80000001/ecx)', '4-operand FMA instruction'): 'fma4',  # 0x80000001.0 ECX[16]
    ('AMD feature flags (0x80000001/ecx)', 'TCE: translation cache extension'): 'tce',  # 0x80000001.0 ECX[17]
    ('Hygon feature flags (0x80000001/ecx)', 'TCE: translation cache extension'): 'tce',  # 0x80000001.0 ECX[17]
    ('AMD feature flags (0x80000001/ecx)', 'NodeId MSR C001100C'): 'nodeid_msr',  # 0x80000001.0 ECX[19]
    ('Hygon feature flags (0x80000001/ecx)', 'NodeId MSR C001100C'): 'nodeid_msr',  # 0x80000001.0 ECX[19]
    ('AMD feature flags (0x80000001/ecx)', 'TBM support'): 'tbm',  # 0x80000001.0 ECX[21]
    ('Hygon feature flags (0x80000001/ecx)', 'TBM support'): 'tbm',  # 0x80000001.0 ECX[21]
    ('AMD feature flags (0x80000001/ecx)', 'topology extensions'): 'topoext',  # 0x80000001.0 ECX[22]
    ('Hygon feature flags (0x80000001/ecx)', 'topology extensions'): 'topoext',  # 0x80000001.0 ECX[22]
    ('AMD feature flags (0x80000001/ecx)', 'core performance counter extensions'): 'perfctr_core',  # 0x80000001.0 ECX[23]
    ('Hygon feature flags (0x80000001/ecx)', 'core performance counter extensions'): 'perfctr_core',  # 0x80000001.0 ECX[23]
    ('AMD feature flags (0x80000001/ecx)', 'NB/DF performance counter extensions'): 'perfctr_nb',  # 0x80000001.0 ECX[24]
    ('Hygon feature flags (0x80000001/ecx)', 'NB/DF performance counter extensions'): 'perfctr_nb',  # 0x80000001.0 ECX[24]
    ('AMD feature flags (0x80000001/ecx)', 'data breakpoint extension'): 'bpext',  # 0x80000001.0 ECX[26]
    ('Hygon feature flags (0x80000001/ecx)', 'data breakpoint extension'): 'bpext',  # 0x80000001.0 ECX[26]
    ('AMD feature flags (0x80000001/ecx)', 'performance time-stamp counter support'): 'ptsc',  # 0x80000001.0 ECX[27]
    ('Hygon feature flags (0x80000001/ecx)', 'performance time-stamp counter support'): 'ptsc',  # 0x80000001.0 ECX[27]
    ('AMD feature flags (0x80000001/ecx)', 'LLC performance counter extensions'): 'perfctr_llc',  # 0x80000001.0 ECX[28]
    ('Hygon feature flags (0x80000001/ecx)', 'LLC performance counter extensions'): 'perfctr_llc',  # 0x80000001.0 ECX[28]
    ('AMD feature flags (0x80000001/ecx)', 'MWAITX/MONITORX supported'): 'mwaitx',  # 0x80000001.0 ECX[29]
    ('Hygon feature flags (0x80000001/ecx)', 'MWAITX/MONITORX supported'): 'mwaitx',  # 0x80000001.0 ECX[29]
    ('extended feature flags (0x80000001/edx)', 'SYSCALL and SYSRET instructions'): 'syscall',  # 0x80000001.0 EDX[11]
    ('extended feature flags (0x80000001/edx)', 'multiprocessing capable'): 'mp',  # 0x80000001.0 EDX[19]
    ('extended feature flags (0x80000001/edx)', 'execution disable'): 'nx',  # 0x80000001.0 EDX[20]
    ('extended feature flags (0x80000001/edx)', 'no-execute page protection'): 'nx',  # 0x80000001.0 EDX[20]
    ('extended feature flags (0x80000001/edx)', 'AMD multimedia instruction extensions'): 'mmxext',  # 0x80000001.0 EDX[22]
    ('extended feature flags (0x80000001/edx)', 'extended MMX'): 'cxmmx',  # 0x80000001.0 EDX[24]
    ('extended feature flags (0x80000001/edx)', 'SSE extensions'): 'fxsr_opt',  # 0x80000001.0 EDX[25]
    ('extended feature flags (0x80000001/edx)', '1-GB large page support'): 'pdpe1gb',  # 0x80000001.0 EDX[26]
    ('extended feature flags (0x80000001/edx)', 'RDTSCP'): 'rdtscp',  # 0x80000001.0 EDX[27]
    ('extended feature flags (0x80000001/edx)', '64-bit extensions technology available'): 'lm',  # 0x80000001.0 EDX[29]
    ('extended feature flags (0x80000001/edx)', 'AA-64'): 'lm',  # 0x80000001.0 EDX[29]
    ('extended feature flags (0x80000001/edx)', 'long mode (AA-64)'): 'lm',  # 0x80000001.0 EDX[29]
    ('extended feature flags (0x80000001/edx)', '3DNow! instruction extensions'): '3dnowext',  # 0x80000001.0 EDX[30]
    ('extended feature flags (0x80000001/edx)', '3DNow! instructions'): '3dnow',  # 0x80000001.0 EDX[31]
    ('Advanced Power Management Features (0x80000007/edx)', 'TS: temperature sensing diode'): 'ts',  # 0x80000007.0 EDX[0]
    ('Advanced Power Management Features (0x80000007/edx)', 'FID: frequency ID control'): 'fid',  # 0x80000007.0 EDX[1]
    ('Advanced Power Management Features (0x80000007/edx)', 'VID: voltage ID control'): 'vid',  # 0x80000007.0 EDX[2]
    ('Advanced Power Management Features (0x80000007/edx)', 'TTP: thermal trip'): 'ttp',  # 0x80000007.0 EDX[3]
    ('Advanced Power Management Features (0x80000007/edx)', 'TM: thermal monitor'): 'htc',  # 0x80000007.0 EDX[4]
    ('Advanced Power Management Features (0x80000007/edx)', 'STC: software thermal control'): 'stc',  # 0x80000007.0 EDX[5]
    ('Advanced Power Management Features (0x80000007/edx)', '100 MHz multiplier control'): '100mhzsteps',  # 0x80000007.0 EDX[6]
    ('Advanced Power Management Features (0x80000007/edx)', 'hardware P-State control'): 'hw_pstate',  # 0x80000007.0 EDX[7]
    ('Advanced Power Management Features (0x80000007/edx)', 'TscInvariant'): 'nonstop_tsc',  # 0x80000007.0 EDX[8]
    ('Advanced Power Management Features (0x80000007/edx)', 'CPB: core performance boost'): 'cpb',  # 0x80000007.0 EDX[9]
    ('Advanced Power Management Features (0x80000007/edx)', 'read-only effective frequency interface'): 'eff_freq_ro',  # 0x80000007.0 EDX[10]
    ('Advanced Power Management Features (0x80000007/edx)', 'processor feedback interface'): 'proc_feedback',  # 0x80000007.0 EDX[11]
    ('Advanced Power Management Features (0x80000007/edx)', 'APM power reporting'): 'acc_power',  # 0x80000007.0 EDX[12]
    ('Advanced Power Management Features (0x80000007/edx)', 'connected standby'): 'connected_standby',  # 0x80000007.0 EDX[13]
    ('Advanced Power Management Features (0x80000007/edx)', 'RAPL: running average power limit'): 'rapl',  # 0x80000007.0 EDX[14]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'CLZERO instruction'): 'clzero',  # 0x80000008.0 EBX[0]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'instructions retired count support'): 'irperf',  # 0x80000008.0 EBX[1]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'always save/restore error pointers'): 'xsaveerptr',  # 0x80000008.0 EBX[2]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'INVLPGB instruction'): 'invlpgb',  # 0x80000008.0 EBX[3]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'RDPRU instruction'): 'rdpru',  # 0x80000008.0 EBX[4]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'memory bandwidth enforcement'): 'mba',  # 0x80000008.0 EBX[6]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'MCOMMIT instruction'): 'mcommit',  # 0x80000008.0 EBX[8]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'WBNOINVD instruction'): 'wbnoinvd',  # 0x80000008.0 EBX[9]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'IBPB: indirect branch prediction barrier'): 'amd_ibpb',  # 0x80000008.0 EBX[12]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'interruptible WBINVD, WBNOINVD'): 'int_wbinvd',  # 0x80000008.0 EBX[13]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'IBRS: indirect branch restr speculation'): 'amd_ibrs',  # 0x80000008.0 EBX[14]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'STIBP: 1 thr indirect branch predictor'): 'amd_stibp',  # 0x80000008.0 EBX[15]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'CPU prefers: IBRS always on'): 'amd_ibrs_always_on',  # 0x80000008.0 EBX[16]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'CPU prefers: STIBP always on'): 'amd_stibp_always_on',  # 0x80000008.0 EBX[17]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'IBRS preferred over software solution'): 'amd_ibrs_preferred',  # 0x80000008.0 EBX[18]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'IBRS provides same mode protection'): 'amd_ibrs_same_mode',  # 0x80000008.0 EBX[19]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'EFER[LMSLE] not supported'): 'no_efer_lmsle',  # 0x80000008.0 EBX[20]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'INVLPGB supports TLB flush guest nested'): 'invlpgb_nested',  # 0x80000008.0 EBX[21]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'ppin processor id number supported'): 'amd_ppin',  # 0x80000008.0 EBX[23]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'SSBD: speculative store bypass disable'): 'amd_ssbd',  # 0x80000008.0 EBX[24]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'virtualized SSBD'): 'virt_ssbd',  # 0x80000008.0 EBX[25]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'SSBD fixed in hardware'): 'amd_ssb_no',  # 0x80000008.0 EBX[26]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'CPPC: collaborative processor perf ctrl'): 'cppc',  # 0x80000008.0 EBX[27]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'PSFD: predictive store forward disable'): 'amd_psfd',  # 0x80000008.0 EBX[28]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'not vulnerable to branch type confusion'): 'btc_no',  # 0x80000008.0 EBX[29]
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'branch sampling feature support'): 'brs',  # 0x80000008.0 EBX[31]
    ('AMD Secure Encryption (0x8000001f)', 'SME: secure memory encryption support'): 'sme',  # 0x8000001f.0 EAX[0]
    ('AMD Secure Encryption (0x8000001f)', 'SEV: secure encrypted virtualize support'): 'sev',  # 0x8000001f.0 EAX[1]
    ('AMD Secure Encryption (0x8000001f)', 'VM page flush MSR support'): 'vm_page_flush',  # 0x8000001f.0 EAX[2]
    ('AMD Secure Encryption (0x8000001f)', 'SEV-ES: SEV encrypted state support'): 'sev_es',  # 0x8000001f.0 EAX[3]
    ('AMD Secure Encryption (0x8000001f)', 'SEV-SNP: SEV secure nested paging'): 'sev_snp',  # 0x8000001f.0 EAX[4]
    ('AMD Secure Encryption (0x8000001f)', 'VMPL: VM permission levels'): 'vmpl',  # 0x8000001f.0 EAX[5]
    ('AMD Secure Encryption (0x8000001f)', 'RMPQUERY instruction support'): 'rmpquery',  # 0x8000001f.0 EAX[6]
    ('AMD Secure Encryption (0x8000001f)', 'VMPL supervisor shadow stack support'): 'vmpl_sss',  # 0x8000001f.0 EAX[7]
    ('AMD Secure Encryption (0x8000001f)', 'Secure TSC supported'): 'secure_tsc',  # 0x8000001f.0 EAX[8]
    ('AMD Secure Encryption (0x8000001f)', 'virtual TSC_AUX supported'): 'v_tsc_aux',  # 0x8000001f.0 EAX[9]
    ('AMD Secure Encryption (0x8000001f)', 'hardware cache coher across enc domains'): 'sme_coherent',  # 0x8000001f.0 EAX[10]
    ('AMD Secure Encryption (0x8000001f)', 'SEV guest exec only from 64-bit host'): 'sev_64bit_host',  # 0x8000001f.0 EAX[11]
    ('AMD Secure Encryption (0x8000001f)', 'restricted injection'): 'restricted_injection',  # 0x8000001f.0 EAX[12]
    ('AMD Secure Encryption (0x8000001f)', 'alternate injection'): 'alternate_injection',  # 0x8000001f.0 EAX[13]
    ('AMD Secure Encryption (0x8000001f)', 'full debug state swap for SEV-ES guests'): 'debug_swap',  # 0x8000001f.0 EAX[14]
    ('AMD Secure Encryption (0x8000001f)', 'disallowing IBS use by host'): 'prevent_host_ibs',  # 0x8000001f.0 EAX[15]
    ('AMD Secure Encryption (0x8000001f)', 'VTE: SEV virtual transparent encryption'): 'vte',  # 0x8000001f.0 EAX[16]
    ('AMD Secure Encryption (0x8000001f)', 'VMGEXIT parameter support'): 'vmgexit_parameter',  # 0x8000001f.0 EAX[17]
    ('AMD Secure Encryption (0x8000001f)', 'virtual TOM MSR support'): 'virtual_tom_msr',  # 0x8000001f.0 EAX[18]
    ('AMD Secure Encryption (0x8000001f)', 'IBS virtual support for SEV-ES guests'): 'ibs_virt_guest_ctl',  # 0x8000001f.0 EAX[19]
    ('AMD Secure Encryption (0x8000001f)', 'VMSA register protection support'): 'vmsa_reg_prot',  # 0x8000001f.0 EAX[24]
    ('AMD Secure Encryption (0x8000001f)', 'SMT protection support'): 'smt_protection',  # 0x8000001f.0 EAX[25]
    ('AMD Secure Encryption (0x8000001f)', 'SVSM communication page MSR support'): 'svsm',  # 0x8000001f.0 EAX[28]
    ('AMD Secure Encryption (0x8000001f)', 'VIRT_RMPUPDATE & VIRT_PSMASH MSR support'): 'nested_virt_snp_msr',  # 0x8000001f.0 EAX[29]
    ('Extended Feature 2 (0x80000021)', 'no nested data-breakpoints'): 'no_nested_data_bp',  # 0x80000021.0 EAX[0]
    ('Extended Feature 2 (0x80000021)', 'LFENCE always serializing'): 'lfence_rdtsc',  # 0x80000021.0 EAX[2]
    ('Extended Feature 2 (0x80000021)', 'SMM paging configuration lock support'): 'smm_pgcfg_lock',  # 0x80000021.0 EAX[3]
    ('Extended Feature 2 (0x80000021)', 'null selector clears base'): 'null_sel_clr_base',  # 0x80000021.0 EAX[6]
    ('Extended Feature 2 (0x80000021)', 'upper address ignore support'): 'upper_addr_ignore',  # 0x80000021.0 EAX[7]
    ('Extended Feature 2 (0x80000021)', 'automatic IBRS'): 'autoibrs',  # 0x80000021.0 EAX[8]
    ('Extended Feature 2 (0x80000021)', 'SMM_CTL MSR not supported'): 'no_smm_ctl_msr',  # 0x80000021.0 EAX[9]
    ('Extended Feature 2 (0x80000021)', 'prefetch control MSR support'): 'prefetch_ctl_msr',  # 0x80000021.0 EAX[13]
    ('Extended Feature 2 (0x80000021)', 'CPUID disable for non-privileged'): 'gp_on_user_cpuid',  # 0x80000021.0 EAX[17]
    ('extended feature flags (0xc0000001/edx)', 'alternate instruction set'): 'sm2',  # 0xc0000001.0 EDX[0]
    ('extended feature flags (0xc0000001/edx)', 'alternate instruction set enabled'): 'sm2_en',  # 0xc0000001.0 EDX[1]
    ('extended feature flags (0xc0000001/edx)', 'random number generator'): 'rng',  # 0xc0000001.0 EDX[2]
    ('extended feature flags (0xc0000001/edx)', 'random number generator enabled'): 'rng_en',  # 0xc0000001.0 EDX[3]
    ('extended feature flags (0xc0000001/edx)', 'LongHaul MSR 0000_110Ah'): 'ccs',  # 0xc0000001.0 EDX[4]
    ('extended feature flags (0xc0000001/edx)', 'FEMMS'): 'ccs_en',  # 0xc0000001.0 EDX[5]
    ('extended feature flags (0xc0000001/edx)', 'advanced cryptography engine (ACE)'): 'ace',  # 0xc0000001.0 EDX[6]
    ('extended feature flags (0xc0000001/edx)', 'advanced cryptography engine (ACE)enabled'): 'ace_en',  # 0xc0000001.0 EDX[7]
    ('extended feature flags (0xc0000001/edx)', 'montgomery multiplier/hash (ACE2)'): 'ace2',  # 0xc0000001.0 EDX[8]
    ('extended feature flags (0xc0000001/edx)', 'montgomery multiplier/hash (ACE2) enabled'): 'ace2_en',  # 0xc0000001.0 EDX[9]
    ('extended feature flags (0xc0000001/edx)', 'padlock hash engine (PHE)'): 'phe',  # 0xc0000001.0 EDX[10]
    ('extended feature flags (0xc0000001/edx)', 'padlock hash engine (PHE) enabled'): 'phe_en',  # 0xc0000001.0 EDX[11]
    ('extended feature flags (0xc0000001/edx)', 'padlock montgomery mult. (PMM)'): 'pmm',  # 0xc0000001.0 EDX[12]
    ('extended feature flags (0xc0000001/edx)', 'padlock montgomery mult. (PMM) enabled'): 'pmm_en',  # 0xc0000001.0 EDX[13]
}

KEY_VENDORS = {
    ('feature information (1/edx)', 'x87 FPU on chip'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'VME: virtual-8086 mode enhancement'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'DE: debugging extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'PSE: page size extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'TSC: time stamp counter'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'RDMSR and WRMSR support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'PAE: physical address extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'MCE: machine check exception'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'CMPXCHG8B inst.'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'APIC on chip'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'SYSENTER and SYSEXIT'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'MTRR: memory type range registers'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'PTE global bit'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'MCA: machine check architecture'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'CMOV: conditional move/compare instr'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'PAT: page attribute table'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'PSE-36: page size extension'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'PSN: processor serial number'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'CLFLUSH instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'DS: debug store'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'ACPI: thermal monitor and clock ctrl'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'MMX Technology'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'FXSAVE/FXRSTOR'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'SSE extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'SSE2 extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'SS: self snoop'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'hyper-threading / multi-core supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'TM: therm. monitor'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'IA64'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/edx)', 'PBE: pending break event'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'PNI/SSE3: Prescott New Instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'PCLMULDQ instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'DTES64: 64-bit debug store'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'MONITOR/MWAIT'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'CPL-qualified debug store'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'VMX: virtual machine extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'SMX: safer mode extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'Enhanced Intel SpeedStep Technology'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'TM2: thermal monitor 2'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'SSSE3 extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'context ID: adaptive or shared L1 data'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'SDBG: IA32_DEBUG_INTERFACE'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'FMA instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'CMPXCHG16B instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'xTPR disable'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'PDCM: perfmon and debug'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'PCID: process context identifiers'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'DCA: direct cache access'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'SSE4.1 extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'SSE4.2 extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'x2APIC: extended xAPIC support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'MOVBE instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'POPCNT instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'time stamp counter deadline'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'AES instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'XSAVE/XSTOR states'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'OS-enabled XSAVE/XSTOR'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'AVX: advanced vector extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'F16C half-precision convert instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'RDRAND instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('feature information (1/ecx)', 'hypervisor guest status'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'digital thermometer'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'Intel Turbo Boost Technology'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'ARAT always running APIC timer'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'PLN power limit notification'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'ECMD extended clock modulation duty'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'PTM package thermal management'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'HWP base registers'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'HWP notification'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'HWP activity window'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'HWP energy performance preference'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'HWP package level request'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'HDC base registers'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'Intel Turbo Boost Max Technology 3.0'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'HWP capabilities'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'HWP PECI override'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'flexible HWP'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'IA32_HWP_REQUEST MSR fast access mode'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'HW_FEEDBACK MSRs supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'ignoring idle logical processor HWP req'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'Thread Director'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Thermal and Power Management Features (6)', 'IA32_HW_FEEDBACK_THREAD_CONFIG bit 25'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'FSGSBASE instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'IA32_TSC_ADJUST MSR supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'SGX: Software Guard Extensions supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'BMI1 instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'HLE hardware lock elision'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX2: advanced vector extensions 2'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'FDP_EXCPTN_ONLY'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'SMEP supervisor mode exec protection'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'BMI2 instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'enhanced REP MOVSB/STOSB'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'INVPCID instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'RTM: restricted transactional memory'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'RDT-CMT/PQoS cache monitoring'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'deprecated FPU CS/DS'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'MPX: intel memory protection extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'RDT-CAT/PQE cache allocation'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512F: AVX-512 foundation instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512DQ: double & quadword instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'RDSEED instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'ADX instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'SMAP: supervisor mode access prevention'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512IFMA: integer fused multiply add'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'CLFLUSHOPT instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'CLWB instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'Intel processor trace'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512PF: prefetch instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512ER: exponent & reciprocal instrs'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512CD: conflict detection instrs'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'SHA instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512BW: byte & word instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512VL: vector length'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'PREFETCHWT1'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512VBMI: vector byte manipulation'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'UMIP: user-mode instruction prevention'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'PKU protection keys for user-mode'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'OSPKE CR4.PKE and RDPKRU/WRPKRU'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'WAITPKG instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512_VBMI2: byte VPCOMPRESS, VPEXPAND'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'CET_SS: CET shadow stack'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'GFNI: Galois Field New Instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'VAES instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'VPCLMULQDQ instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512_VNNI: neural network instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512_BITALG: bit count/shiffle'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'TME: Total Memory Encryption'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512: VPOPCNTDQ instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'LA57: 57-bit addrs & 5-level paging'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'RDPID: read processor ID supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'KL: key locker'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'bus lock detection'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'CLDEMOTE supports cache line demote'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'MOVDIRI instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'MOVDIR64B instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'ENQCMD instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'SGX_LC: SGX launch config supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'PKS: supervisor protection keys'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'SGX-KEYS: SGX attestation services'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512_4VNNIW: neural network instrs'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512_4FMAPS: multiply acc single prec'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'fast short REP MOV'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'UINTR: user interrupts'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512_VP2INTERSECT: intersect mask regs'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'IA32_MCU_OPT_CTRL SRBDS mitigation MSR'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'VERW MD_CLEAR microcode support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'RTM transaction always aborts'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'IA32_TSX_FORCE_ABORT MSR'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'SERIALIZE instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'hybrid part'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'TSXLDTRK: TSX suspend load addr tracking'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'PCONFIG instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'LBR: architectural last branch records'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'CET_IBT: CET indirect branch tracking'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AMX-BF16: tile bfloat16 support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512_FP16: fp16 support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AMX-TILE: tile architecture support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AMX-INT8: tile 8-bit integer support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'IBRS/IBPB: indirect branch restrictions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'STIBP: 1 thr indirect branch predictor'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'L1D_FLUSH: IA32_FLUSH_CMD MSR'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'IA32_ARCH_CAPABILITIES MSR'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'IA32_CORE_CAPABILITIES MSR'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'SSBD: speculative store bypass disable'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'RAO-INT atomic instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX-VNNI: AVX VNNI neural network instrs'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX512_BF16: bfloat16 instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'LASS: linear address space separation'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'CMPccXADD instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'ArchPerfmonExt is valid'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'fast zero-length MOVSB'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'fast short STOSB'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'fast short CMPSB, SCASB'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'WRMSRNS instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AMX-FP16: FP16 tile operations'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'HRESET: history reset support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX-IFMA: integer fused multiply add'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'LAM: linear address masking'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'RDMSRLIST, WRMSRLIST instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX-VNNI-INT8 instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'AVX-NE-CONVERT instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'PREFETCHIT0, PREFETCHIT1 instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'CET_SSS: shadow stacks w/o page faults'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'PSFD: fast store forwarding pred disable'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'IPRED_CTRL: IBP disable'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'RRSBA_CTRL: IBP bottomless RSB disable'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'DDPD_U: data dep prefetcher disable'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'BHI_CTRL: IBP BHB-focused disable'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (7)', 'MCDT_NO: MCDT mitigation not needed'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('XSAVE features (0xd/0)', 'XSAVEOPT instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('XSAVE features (0xd/0)', 'XSAVEC instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('XSAVE features (0xd/0)', 'XGETBV instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('XSAVE features (0xd/0)', 'XSAVES/XRSTORS instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('XSAVE features (0xd/0)', 'XFD: extended feature disable supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD feature flags (0x80000001/ecx)', 'LAHF/SAHF supported in 64-bit mode'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'LAHF/SAHF supported in 64-bit mode'): ('HYGON',),
    ('Intel feature flags (0x80000001/ecx)', 'LAHF/SAHF supported in 64-bit mode'): ('INTEL',),
    ('AMD feature flags (0x80000001/ecx)', 'CMP Legacy'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'CMP Legacy'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'SVM: secure virtual machine'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'SVM: secure virtual machine'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'extended APIC space'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'extended APIC space'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'AltMovCr8'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'AltMovCr8'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'LZCNT advanced bit manipulation'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'LZCNT advanced bit manipulation'): ('HYGON',),
    ('Intel feature flags (0x80000001/ecx)', 'LZCNT advanced bit manipulation'): ('INTEL',),
    ('AMD feature flags (0x80000001/ecx)', 'SSE4A support'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'SSE4A support'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'misaligned SSE mode'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'misaligned SSE mode'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', '3DNow! PREFETCH/PREFETCHW instructions'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', '3DNow! PREFETCH/PREFETCHW instructions'): ('HYGON',),
    ('Intel feature flags (0x80000001/ecx)', '3DNow! PREFETCH/PREFETCHW instructions'): ('INTEL',),
    ('AMD feature flags (0x80000001/ecx)', 'OS visible workaround'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'OS visible workaround'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'instruction based sampling'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'instruction based sampling'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'XOP support'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'XOP support'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'SKINIT/STGI support'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'SKINIT/STGI support'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'watchdog timer support'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'watchdog timer support'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'lightweight profiling support'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'lightweight profiling support'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', '4-operand FMA instruction'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', '4-operand FMA instruction'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'TCE: translation cache extension'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'TCE: translation cache extension'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'NodeId MSR C001100C'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'NodeId MSR C001100C'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'TBM support'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'TBM support'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'topology extensions'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'topology extensions'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'core performance counter extensions'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'core performance counter extensions'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'NB/DF performance counter extensions'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'NB/DF performance counter extensions'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'data breakpoint extension'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'data breakpoint extension'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'performance time-stamp counter support'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'performance time-stamp counter support'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'LLC performance counter extensions'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'LLC performance counter extensions'): ('HYGON',),
    ('AMD feature flags (0x80000001/ecx)', 'MWAITX/MONITORX supported'): ('AMD',),
    ('Hygon feature flags (0x80000001/ecx)', 'MWAITX/MONITORX supported'): ('HYGON',),
    ('extended feature flags (0x80000001/edx)', 'SYSCALL and SYSRET instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL'),
    ('extended feature flags (0x80000001/edx)', 'multiprocessing capable'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON'),
    ('extended feature flags (0x80000001/edx)', 'execution disable'): ('INTEL',),
    ('extended feature flags (0x80000001/edx)', 'no-execute page protection'): ('AMD', 'HYGON'),
    ('extended feature flags (0x80000001/edx)', 'AMD multimedia instruction extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON'),
    ('extended feature flags (0x80000001/edx)', 'extended MMX'): ('CENTAUR', 'CYRIX'),
    ('extended feature flags (0x80000001/edx)', 'SSE extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON'),
    ('extended feature flags (0x80000001/edx)', '1-GB large page support'): ('AMD', 'HYGON', 'INTEL'),
    ('extended feature flags (0x80000001/edx)', 'RDTSCP'): ('AMD', 'HYGON', 'INTEL'),
    ('extended feature flags (0x80000001/edx)', '64-bit extensions technology available'): ('INTEL',),
    ('extended feature flags (0x80000001/edx)', 'AA-64'): ('CENTAUR', 'CYRIX'),
    ('extended feature flags (0x80000001/edx)', 'long mode (AA-64)'): ('AMD', 'HYGON'),
    ('extended feature flags (0x80000001/edx)', '3DNow! instruction extensions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON'),
    ('extended feature flags (0x80000001/edx)', '3DNow! instructions'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON'),
    ('Advanced Power Management Features (0x80000007/edx)', 'TS: temperature sensing diode'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'FID: frequency ID control'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'VID: voltage ID control'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'TTP: thermal trip'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'TM: thermal monitor'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'STC: software thermal control'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', '100 MHz multiplier control'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'hardware P-State control'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'TscInvariant'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'CPB: core performance boost'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'read-only effective frequency interface'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'processor feedback interface'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'APM power reporting'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'connected standby'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Advanced Power Management Features (0x80000007/edx)', 'RAPL: running average power limit'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'CLZERO instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'instructions retired count support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'always save/restore error pointers'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'INVLPGB instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'RDPRU instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'memory bandwidth enforcement'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'MCOMMIT instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'WBNOINVD instruction'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'IBPB: indirect branch prediction barrier'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'interruptible WBINVD, WBNOINVD'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'IBRS: indirect branch restr speculation'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'STIBP: 1 thr indirect branch predictor'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'CPU prefers: IBRS always on'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'CPU prefers: STIBP always on'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'IBRS preferred over software solution'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'IBRS provides same mode protection'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'EFER[LMSLE] not supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'INVLPGB supports TLB flush guest nested'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'ppin processor id number supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'SSBD: speculative store bypass disable'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'virtualized SSBD'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'SSBD fixed in hardware'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'CPPC: collaborative processor perf ctrl'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'PSFD: predictive store forward disable'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'not vulnerable to branch type confusion'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature Extensions ID (0x80000008/ebx)', 'branch sampling feature support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'SME: secure memory encryption support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'SEV: secure encrypted virtualize support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'VM page flush MSR support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'SEV-ES: SEV encrypted state support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'SEV-SNP: SEV secure nested paging'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'VMPL: VM permission levels'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'RMPQUERY instruction support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'VMPL supervisor shadow stack support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'Secure TSC supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'virtual TSC_AUX supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'hardware cache coher across enc domains'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'SEV guest exec only from 64-bit host'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'restricted injection'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'alternate injection'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'full debug state swap for SEV-ES guests'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'disallowing IBS use by host'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'VTE: SEV virtual transparent encryption'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'VMGEXIT parameter support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'virtual TOM MSR support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'IBS virtual support for SEV-ES guests'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'VMSA register protection support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'SMT protection support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'SVSM communication page MSR support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('AMD Secure Encryption (0x8000001f)', 'VIRT_RMPUPDATE & VIRT_PSMASH MSR support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature 2 (0x80000021)', 'no nested data-breakpoints'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature 2 (0x80000021)', 'LFENCE always serializing'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature 2 (0x80000021)', 'SMM paging configuration lock support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature 2 (0x80000021)', 'null selector clears base'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature 2 (0x80000021)', 'upper address ignore support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature 2 (0x80000021)', 'automatic IBRS'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature 2 (0x80000021)', 'SMM_CTL MSR not supported'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature 2 (0x80000021)', 'prefetch control MSR support'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('Extended Feature 2 (0x80000021)', 'CPUID disable for non-privileged'): ('AMD', 'CENTAUR', 'CYRIX', 'HYGON', 'INTEL', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    ('extended feature flags (0xc0000001/edx)', 'alternate instruction set'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'alternate instruction set enabled'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'random number generator'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'random number generator enabled'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'LongHaul MSR 0000_110Ah'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'FEMMS'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'advanced cryptography engine (ACE)'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'advanced cryptography engine (ACE)enabled'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'montgomery multiplier/hash (ACE2)'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'montgomery multiplier/hash (ACE2) enabled'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'padlock hash engine (PHE)'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'padlock hash engine (PHE) enabled'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'padlock montgomery mult. (PMM)'): ('CENTAUR',),
    ('extended feature flags (0xc0000001/edx)', 'padlock montgomery mult. (PMM) enabled'): ('CENTAUR',),
}

NOT_DECODED = {
    'lahf_lm': ('CENTAUR', 'CYRIX', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    'abm': ('CENTAUR', 'CYRIX', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    '3dnowprefetch': ('CENTAUR', 'CYRIX', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    'syscall': ('RDC', 'UNKNOWN', 'ZHAOXIN'),
    'mp': ('RDC', 'ZHAOXIN'),
    'nx': ('CENTAUR', 'CYRIX', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    'mmxext': ('RDC', 'ZHAOXIN'),
    'pdpe1gb': ('CENTAUR', 'CYRIX', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    'rdtscp': ('CENTAUR', 'CYRIX', 'RDC', 'UNKNOWN', 'ZHAOXIN'),
    'lm': ('RDC', 'UNKNOWN', 'ZHAOXIN'),
    '3dnowext': ('RDC', 'ZHAOXIN'),
    '3dnow': ('RDC', 'ZHAOXIN'),
    'sm2': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'sm2_en': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'rng': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'rng_en': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'ccs': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'ccs_en': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'ace': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'ace_en': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'ace2': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'ace2_en': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'phe': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'phe_en': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'pmm': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
    'pmm_en': ('ZHAOXIN',),  # leaf printed raw, undecoded, for ZHAOXIN
}

UNMAPPED = {
    'sha512': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EAX[0]
    'sm3': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EAX[1]
    'sm4': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EAX[2]
    'fred': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EAX[17]
    'lkgs': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EAX[18]
    'nmi_src': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EAX[20]
    'invd_disable': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EAX[30]
    'movrs': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EAX[31]
    'amx_complex': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EDX[8]
    'avx_vnni_int16': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EDX[10]
    'user_msr': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EDX[15]
    'uiret_uif': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EDX[17]
    'avx10': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EDX[19]
    'apx_f': 'CPUID.(7,1) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.1 EDX[21]
    'uc_lock_disable': 'CPUID.(7,2) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.2 EDX[6]
    'monitor_mitg_no': 'CPUID.(7,2) bit cpuid 20230120 does not decode (no output line changes when it flips)',  # 0x7.2 EDX[7]
    'fast_cppc': '0x80000007 EDX bit cpuid 20230120 does not decode',  # 0x80000007.0 EDX[15]
    'ibpb_ret': '0x80000008 EBX bit cpuid 20230120 does not decode',  # 0x80000008.0 EBX[30]
    'wrmsr_xx_base_ns': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[1]
    'verw_clear': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[5]
    'amd_fsrs': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[10]
    'amd_fsrc': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[11]
    'epsf': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[18]
    'amd_prefetchi': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[20]
    'eraps': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[24]
    'sbpb': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[27]
    'ibpb_brtype': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[28]
    'srso_no': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[29]
    'srso_user_kernel_no': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[30]
    'srso_msr_fix': '0x80000021 EAX bit cpuid 20230120 does not decode',  # 0x80000021.0 EAX[31]
}

DIFFERENT_MEANING = {
    # AMD APM vol. 3, CPUID Fn8000_0001_EDX bit 25 is FFXSR (FXSAVE/FXRSTOR
    # optimizations); cpuid labels AMD's bit 25 with leaf 1's "SSE" text.
    ("extended feature flags (0x80000001/edx)", "SSE extensions"): "fxsr_opt",
    # CPUID 0xC0000001 EDX bits 0, 1, 4, 5: cpuid prints the VIA C3 meanings
    # (alternate instruction set, LongHaul MSR, FEMMS); the rows carry the
    # Zhaoxin meanings (SM2, CCS = SM3/SM4).
    ("extended feature flags (0xc0000001/edx)", "alternate instruction set"): "sm2",
    ("extended feature flags (0xc0000001/edx)", "alternate instruction set enabled"): "sm2_en",
    ("extended feature flags (0xc0000001/edx)", "LongHaul MSR 0000_110Ah"): "ccs",
    ("extended feature flags (0xc0000001/edx)", "FEMMS"): "ccs_en",
    # Intel SDM: CPUID.06H:EAX bit 24 = IA32_THERM_INTERRUPT MSR bit 25 is
    # supported; cpuid's text names another MSR (same bit, text only).
    ("Thermal and Power Management Features (6)", "IA32_HW_FEEDBACK_THREAD_CONFIG bit 25"):
        "therm_interrupt_hfi",
}


def parse_cpuid_f(output):
    """`cpuid -f` output (first CPU) -> {(section, text): True/False} for
    every line whose value is true or false.  section is the nearest
    enclosing header (a line ending in ':' without ' = ', less indented);
    a (section, text) met twice keeps its first value."""
    flags = {}
    stack = []
    cpus = 0
    for line in output.splitlines():
        if not line.strip():
            continue
        ind = len(line) - len(line.lstrip(" "))
        s = line.strip()
        if ind == 0 and s.startswith("CPU"):
            cpus += 1
            if cpus > 1:
                break
        while stack and stack[-1][0] >= ind:
            stack.pop()
        if " = " not in s:
            if s.endswith(":"):
                stack.append((ind, s[:-1]))
            continue
        text, value = s.split(" = ", 1)
        value = value.strip()
        if value not in ("true", "false"):
            continue
        key = (stack[-1][1] if stack else "", text.strip())
        flags.setdefault(key, value == "true")
    return flags

